#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace velkotvar::platform {

// The frame around a top-level window, as Qt knows it now: none until the window is framed.
QMargins FrameOf(const QWidget& window);

// Learns a top-level window's frame once, when it first shows up after the window shows. Qt's own
// title bar (Wayland) exists from the end of show(). An X11 window manager's frame comes later,
// mostly with a move, but not where the window already stands where the frame puts it: Qt learns
// the frame then without any event, so there the window is also looked at every 20 ms, for as long
// as a loaded machine's window manager may take.
class FrameWatch : public QObject {
 public:
  using Framed = std::function<void(const QMargins& frame)>;

  // Owned by the window; `framed` runs at most once. A window on show already is looked at from
  // now on, as if it had just shown.
  FrameWatch(QWidget& window, Framed framed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartPolling();
  void Look();

  QWidget& window_;
  Framed framed_;
  QTimer poll_;
  int pollsLeft_ = 0;
};

}  // namespace velkotvar::platform
