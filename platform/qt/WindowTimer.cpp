#include "platform/qt/WindowTimer.h"

namespace velkotvar::platform {

WindowTimer::WindowTimer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &WindowTimer::Timer);
}

void WindowTimer::SetEnabled(bool enabled) {
  if (enabled == timer_.isActive()) return;
  if (enabled) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

void WindowTimer::SetInterval(int milliseconds) {
  // QTimer restarts an active timer even when the interval stays the same.
  if (milliseconds == timer_.interval()) return;
  timer_.setInterval(milliseconds);
}

}  // namespace velkotvar::platform
