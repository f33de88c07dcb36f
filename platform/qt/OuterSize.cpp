/*
 * Sizes the window to the full outer size first, then takes the frame off once FrameWatch reports
 * it, unless the size has been settled otherwise by then.
 */
#include "platform/qt/OuterSize.h"

#include <QEvent>
#include <QMargins>

#include "platform/qt/FrameWatch.h"

namespace velkotvar::platform {
namespace {

bool FillsScreen(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

OuterSize::OuterSize(QWidget* window, QSize outer)
    : QObject(window), window_(window), outer_(outer) {
  window_->resize(outer_);
  window_->installEventFilter(this);
  new FrameWatch(*window_, [this](const QMargins& frame) { Fit(frame); });
}

bool OuterSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowStateChange && FillsScreen(*window_)) {
    // Stays set after the window returns to normal, so a later frame changes nothing.
    sizeChosen_ = true;
    window_->removeEventFilter(this);
  }
  return QObject::eventFilter(watched, event);
}

void OuterSize::Fit(const QMargins& frame) {
  if (sizeChosen_ || FillsScreen(*window_) || window_->size() != outer_) return;
  // An outer 400 x 300 with a frame of 4 left, right and below and 24 above leaves 392 x 272.
  window_->resize(outer_.shrunkBy(frame));
}

}  // namespace velkotvar::platform
