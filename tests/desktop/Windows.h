#pragma once

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QWidget>

#include "ui/Program.h"

// What the desktop suites ask of both windows, whichever desktop frames them.
namespace desktop {

// "Form1" or "Form4".
inline QWidget& Window(Program& program, const QByteArray& name) {
  if (name == "Form4") return program.Form4;
  return program.Form1;
}

// What the window manager, or Qt's own title bar, adds around the client area.
inline QMargins Frame(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace desktop
