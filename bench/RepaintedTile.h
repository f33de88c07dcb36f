#pragma once

// The least any widget that shows a change every 10 ms can cost: one that changes and repaints a
// single 16 x 16 tile of a 489 x 481 picture at that rate. What the rotation's CPU time is set
// against, on the desktop (bench/RepaintTile.cpp) and in a page (bench/web/RepaintTile.cpp).

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace velkotvar {

class RepaintedTile : public QWidget {
 public:
  RepaintedTile() : picture_(489, 481, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.size());
    picture_.fill(Qt::white);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // Alternating shades, so that every frame really changes.
      const QColor shade(++frame_ % 2 ? 0xFFFFFFu : 0xFFFEFEFEu);
      QPainter(&picture_).fillRect(kTile, shade);
      repaint(kTile);
    });
  }
  void Start() { timer_.start(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect changed = event->rect();
    painter.drawImage(changed.topLeft(), picture_, changed);
  }

 private:
  static constexpr QRect kTile{0, 0, 16, 16};
  QImage picture_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace velkotvar
