#include "platform/qt/CentredMessageBox.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>

namespace velkotvar::platform {
namespace {

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The window the box speaks for: the active one, else any other window on show.
const QWidget* MainWindowBesides(const QWidget& box) {
  if (const QWidget* active = QApplication::activeWindow(); active != nullptr && active != &box) {
    return active;
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &box && window->isVisible()) return window;
  }
  return nullptr;
}

// How long a window manager may take to frame the box before it is taken to add none.
constexpr int kFrameWaitMs = 2000;
constexpr int kFramePollMs = 20;

}  // namespace

CentredMessageBox::CentredMessageBox(Icon icon, const QString& title, const QString& text,
                                     StandardButtons buttons)
    : QMessageBox(icon, title, text, buttons) {
  framePoll_.setInterval(kFramePollMs);
  connect(&framePoll_, &QTimer::timeout, this, [this] {
    const QMargins frame = FrameOf(*this);
    if (frame.isNull() && pollsLeft_-- > 0) return;
    framePoll_.stop();
    if (frame != assumedFrame_) Centre(frame);
  });
}

void CentredMessageBox::showEvent(QShowEvent* event) {
  QMessageBox::showEvent(event);  // sizes the box
  if (event->spontaneous()) return;
  // Until the window manager has framed the box, its frame is taken to be the main window's;
  // once it has, the box is centred again by its own frame, unless the two agree.
  const QWidget* main = MainWindowBesides(*this);
  assumedFrame_ = main != nullptr ? FrameOf(*main) : QMargins();
  Centre(assumedFrame_);
  pollsLeft_ = kFrameWaitMs / kFramePollMs;
  framePoll_.start();
}

void CentredMessageBox::Centre(const QMargins& frame) {
  const QWidget* main = MainWindowBesides(*this);
  const QScreen* screen = main != nullptr ? main->screen() : this->screen();
  const QRect area = screen->geometry();
  const QSize outer = size().grownBy(frame);
  const QPoint inside(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                      area.top() + (area.height() - outer.height()) / 2 + frame.top());
  // move() places the frame where Qt knows it, and the inside where it does not yet.
  const QMargins known = FrameOf(*this);
  move(inside - QPoint(known.left(), known.top()));
}

}  // namespace velkotvar::platform
