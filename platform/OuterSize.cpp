#include "platform/OuterSize.h"

#include <QEvent>

namespace velkotvar::platform {

OuterSize::OuterSize(QWidget* window, QSize outer)
    : QObject(window), window_(window), outer_(outer) {
  window_->resize(outer_);
  window_->installEventFilter(this);
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
    Fit();
  }
  return QObject::eventFilter(watched, event);
}

void OuterSize::Fit() {
  const QRect outer = window_->frameGeometry();
  const QRect inner = window_->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame == frame_) return;
  frame_ = frame;
  window_->resize(outer_.width() - frame.left() - frame.right(),
                  outer_.height() - frame.top() - frame.bottom());
}

}  // namespace velkotvar::platform
