#pragma once

#include <QObject>
#include <QTimer>

namespace velkotvar::platform {

// A timer on the GUI thread that re-arms only when its interval or enabled state actually
// changes; re-arming starts a new full period.
class WindowTimer : public QObject {
  Q_OBJECT

 public:
  explicit WindowTimer(QObject* parent = nullptr);

  bool Enabled() const { return timer_.isActive(); }
  void SetEnabled(bool enabled);
  int Interval() const { return timer_.interval(); }
  // Milliseconds to the next tick; -1 while disabled.
  int RemainingTime() const { return timer_.remainingTime(); }
  void SetInterval(int milliseconds);

 signals:
  void Timer();

 private:
  QTimer timer_;
};

}  // namespace velkotvar::platform
