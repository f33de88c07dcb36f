#include "platform/qt/FrameWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace velkotvar::platform {
namespace {

constexpr int kFrameWaitMs = 10000;
constexpr int kFramePollMs = 20;

}  // namespace

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

FrameWatch::FrameWatch(QWidget& window, Framed framed)
    : QObject(&window), window_(window), framed_(std::move(framed)) {
  poll_.setInterval(kFramePollMs);
  connect(&poll_, &QTimer::timeout, this, [this] {
    if (--pollsLeft_ <= 0) poll_.stop();  // never framed, or framed too late to matter
    Look();
  });
  window_.installEventFilter(this);
  if (window_.isVisible()) {
    StartPolling();
    Look();
  }
}

// Only an X11 window manager frames a window after it shows, and may do so without an event:
// elsewhere the frame is known once shown, or never, and nothing needs to wake up for it.
void FrameWatch::StartPolling() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  pollsLeft_ = kFrameWaitMs / kFramePollMs;
  poll_.start();
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    switch (event->type()) {
      case QEvent::Show:
        if (!event->spontaneous()) StartPolling();
        Look();
        break;
      case QEvent::ShowToParent:
      case QEvent::Move:
        Look();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void FrameWatch::Look() {
  if (!framed_) return;
  const QMargins frame = FrameOf(window_);
  if (frame.isNull()) return;
  poll_.stop();
  window_.removeEventFilter(this);
  // Cleared first: the handler may show or move the window, which would look again.
  const Framed framed = std::move(framed_);
  framed_ = nullptr;
  framed(frame);
}

}  // namespace velkotvar::platform
