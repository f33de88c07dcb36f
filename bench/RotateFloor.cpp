// The plainest animation of the drawing surface's area: a widget that every 10 ms fills a
// 489 x 481 picture and repaints itself with it at once. What the rotation's CPU time is set
// against.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "bench/CpuWhileRunning.h"

namespace {

class Animated : public QWidget {
 public:
  Animated() : picture_(489, 481, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(picture_.size());
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // Alternating shades, so that every frame really changes.
      picture_.fill(++frame_ % 2 ? 0xFFFFFFu : 0xFFFEFEFEu);
      repaint();
    });
  }
  void Start() { timer_.start(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Animated widget;
  widget.show();
  return velkotvar::RunAndReportCpu([&] { widget.Start(); });
}
