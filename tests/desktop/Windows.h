#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QWidget>

#include "ui/Program.h"

// What the desktop suites ask of both windows, whichever desktop frames them.
namespace desktop {

// "Form1" or "Form4".
inline QWidget& Window(Program& program, const QByteArray& name) {
  if (name == "Form4") return program.Form4;
  return program.Form1;
}

// Both windows as a test's rows: the "window" by name and its designed "outer" size.
inline void WindowRows() {
  QTest::addColumn<QByteArray>("window");
  QTest::addColumn<QSize>("outer");
  QTest::newRow("main") << QByteArray("Form1") << QSize(767, 624);
  QTest::newRow("About") << QByteArray("Form4") << QSize(519, 299);
}

// What the window manager, or Qt's own title bar, adds around the client area.
inline QMargins Frame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace desktop
