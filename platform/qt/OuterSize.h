#pragma once

#include <QObject>
#include <QSize>
#include <QWidget>

namespace velkotvar::platform {

// Gives a top-level window the outer size, frame included, that its description gives. The
// client area is fitted once, when the frame first shows up. From then on the size belongs to the
// user and the window manager: nothing is fitted once the window has been maximised or made full
// screen, after its size has changed by other hands, or a second time.
class OuterSize : public QObject {
 public:
  OuterSize(QWidget* window, QSize outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit(const QMargins& frame);

  QWidget* window_;
  QSize outer_;
  bool sizeChosen_ = false;
};

}  // namespace velkotvar::platform
