#include "platform/qt/OuterSize.h"

#include <QEvent>
#include <QMargins>

namespace velkotvar::platform {

OuterSize::OuterSize(QWidget* window, QSize outer)
    : QObject(window), window_(window), outer_(outer) {
  window_->resize(outer_);
  window_->installEventFilter(this);
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && !done_) {
    switch (event->type()) {
      // Qt's own title bar on Wayland exists from the end of show(), which ShowToParent marks;
      // no Move follows there, since a Wayland client never learns its position. An X11 window
      // manager's frame comes later, with a Move.
      case QEvent::Show:
      case QEvent::ShowToParent:
      case QEvent::Move:
        FitOnce();
        break;
      case QEvent::WindowStateChange:
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) done_ = true;
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void OuterSize::FitOnce() {
  if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen) ||
      window_->size() != outer_) {
    done_ = true;  // the user or the window manager has chosen a size
    return;
  }
  const QRect outer = window_->frameGeometry();
  const QRect inner = window_->geometry();
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (frame.isNull()) return;  // not framed yet, or never: the client size is the outer size
  done_ = true;
  window_->resize(outer_.shrunkBy(frame));
}

}  // namespace velkotvar::platform
