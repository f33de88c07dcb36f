#pragma once

#include <QMargins>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

class QLabel;
class QScrollArea;
class QResizeEvent;
class QShowEvent;

namespace velkotvar::platform {

class WrappedText;

// A message box centred on the screen that holds the program's main window, its frame included
// where a window manager adds one. Qt centres the inside of a box and lets the frame stick out
// above it, by the height of a title bar. Its text shows on one line where the screen has room for
// it, and is wrapped at the screen's width where it has not, scrolling where it is taller than the
// screen.
class CentredMessageBox : public QMessageBox {
 public:
  CentredMessageBox(Icon icon, const QString& title, const QString& text,
                    StandardButtons buttons = NoButton);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QScreen& Screen() const;  // the main window's, where the box shows
  void FitText();
  void WrapText(QLabel& label, int width, int usableHeight);
  void Centre(const QMargins& frame);

  QPointer<QScreen> screen_;
  QSize fitted_;
  // In place of Qt's label, for a text wider than the screen; scrolled where it is taller.
  QScrollArea* textArea_ = nullptr;
  WrappedText* wrapped_ = nullptr;
  QMargins assumedFrame_;
  QTimer framePoll_;
  int pollsLeft_ = 0;
};

}  // namespace velkotvar::platform
