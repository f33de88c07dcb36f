// Opens the real program's clamp message for a speed of 5, as "Spracuj udaje" opens it on this
// desktop, and saves it drawn into the pixel format of a web page's windows (RGBA8888):
//   message_in_page_format OUT.png
// A page's Qt blends a glyph's edge into that format at 16 bits a channel, where a Linux
// desktop's windows (RGB32) take 8, and the two round a few edge pixels one level apart. This is
// the desktop's box as a page must show it, pixel for pixel.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"
#include "ui/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  velkotvar::platform::InitApplication();
  Program program;
  program.Form1.show();

  bool saved = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box =
        qobject_cast<velkotvar::platform::MessageDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    poll.stop();
    QImage picture(box->size(), QImage::Format_RGBA8888);
    box->render(&picture);
    saved = picture.save(out);
    box->accept();
    QApplication::quit();
  });
  QTimer::singleShot(0, [&] {
    program.Form1.findChild<QLineEdit*>(QStringLiteral("Edit4"))->setText(QStringLiteral("5"));
    poll.start(5);
    program.Form1.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
  });
  QApplication::exec();
  if (!saved) std::fprintf(stderr, "message_in_page_format: no message box saved\n");
  return saved ? 0 : 1;
}
