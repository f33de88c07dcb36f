// The whole program through one scripted session, started the way main() starts it: a clamped and
// a bad input, a drawing, a colour and a thicker pen, twenty ticks of rotation, the About window,
// then Koniec. tools/valgrind-check.sh runs it under valgrind's leak checker. Exit code 0 when
// the session went as scripted.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "DialogAnswerer.h"
#include "platform/qt/Application.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/WindowTimer.h"
#include "tests/support/Controls.h"
#include "ui/Program.h"

namespace {

constexpr int kTicks = 20;
using controls::Find;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::platform::InitApplication();
  Program program;
  TForm1* form = &program.Form1;
  form->show();

  DialogAnswerer answerer;

  QSignalSpy ticks(Find<velkotvar::platform::WindowTimer>(form, "Timer1"),
                   &velkotvar::platform::WindowTimer::Timer);
  bool scripted = false;
  QTimer::singleShot(0, form, [&] {
    const auto click = [&](const char* name) {
      QTest::mouseClick(Find<QPushButton>(form, name), Qt::LeftButton);
    };
    auto* radius = Find<QLineEdit>(form, "Edit2");
    radius->setText("5");
    click("Button1");
    radius->setText("abc");
    click("Button1");
    radius->setText("150");
    Find<QLineEdit>(form, "Edit3")->setText("7");
    Find<QLineEdit>(form, "Edit1")->setText("15");
    click("Button1");
    QTest::mouseClick(Find<velkotvar::platform::ImageControl>(form, "Image2"), Qt::LeftButton, {},
                      QPoint(16, 100));
    Find<QSlider>(form, "TrackBar1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    click("Button2");
    while (ticks.count() < kTicks && ticks.wait(60000)) {
    }
    click("Button3");
    Find<QAction>(form, "Oprograme1")->trigger();
    const bool aboutShown = QTest::qWaitForWindowExposed(&program.Form4, 60000);
    scripted = ticks.count() >= kTicks && answerer.Boxes().size() == 2 && aboutShown;
    Find<QAction>(form, "Koniec1")->trigger();
  });
  const int code = QApplication::exec();
  if (!scripted) std::fprintf(stderr, "the session did not go as scripted\n");
  return code == 0 && scripted ? 0 : 1;
}
