// The tile widget in a page, repainting from the start: scripts/web/bench.py measures the
// browser's CPU time from outside.

#include <QApplication>

#include "bench/RepaintedTile.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::RepaintedTile widget;
  // show() would fill the page's screen.
  widget.setVisible(true);
  widget.Start();
  return QApplication::exec();
}
