#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>

namespace velkotvar::platform {

// Gives a top-level window the outer size, frame included, that its description gives. The
// frame is known only once a window manager has framed the window (X11), or once the window is
// shown where Qt draws the title bar itself (Wayland), so the client area is fitted once, when
// the frame first shows up. From then on the size belongs to the user and the window manager:
// nothing is fitted while the window is maximised or full screen, after its size has changed by
// other hands, or a second time.
class OuterSize : public QObject {
  Q_OBJECT

 public:
  OuterSize(QWidget* window, QSize outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitOnce();

  QWidget* window_;
  QSize outer_;
  bool done_ = false;
};

}  // namespace velkotvar::platform
