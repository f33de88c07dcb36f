// The least any widget in a page that shows a change every 10 ms can cost: one that changes and
// repaints a single 16 x 16 tile of a 489 x 481 picture at that rate, as bench/RepaintTile.cpp
// does on the desktop. What the rotation's CPU time in the browser is set against.

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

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
      QPainter(&picture_).fillRect(Tile, shade);
      repaint(Tile);
    });
    timer_.start();
  }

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
  RepaintedTile widget;
  // show() would fill the page's screen.
  widget.setVisible(true);
  return QApplication::exec();
}
