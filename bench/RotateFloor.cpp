// The plainest animation of the drawing surface's area: a widget that every 10 ms fills a
// 489 x 481 picture and repaints itself with it at once. What the rotation's CPU time is set
// against. With the argument "tile" it changes and repaints one 16 x 16 tile instead: the least
// any widget that shows a change every 10 ms can cost.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "bench/CpuWhileRunning.h"

namespace {

class Animated : public QWidget {
 public:
  explicit Animated(bool tileOnly) : picture_(489, 481, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.size());
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this, tileOnly] {
      // Alternating shades, so that every frame really changes.
      const QColor shade(++frame_ % 2 ? 0xFFFFFFu : 0xFFFEFEFEu);
      if (tileOnly) {
        QPainter(&picture_).fillRect(Tile, shade);
        repaint(Tile);
      } else {
        picture_.fill(shade);
        repaint();
      }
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
  static constexpr QRect Tile{0, 0, 16, 16};
  QImage picture_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Animated widget(argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("tile"));
  widget.show();
  return velkotvar::RunAndReportCpu([&] { widget.Start(); });
}
