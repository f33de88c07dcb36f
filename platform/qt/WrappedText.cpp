/*
 * Lays a text out in lines at a given width and paints them. WrapTo fills the one layout that
 * Lines, WholeLinesWithin and paintEvent read, so it comes first, and again after a change of
 * font. OneLineWidth measures on a layout of its own and leaves that wrap alone.
 */
#include "platform/qt/WrappedText.h"

#include <QPainter>
#include <QTextLine>
#include <QTextOption>
#include <QtMath>

namespace velkotvar::platform {

WrappedText::WrappedText(const QString& text, QWidget* parent) : QWidget(parent) {
  layout_.setText(text);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_.setTextOption(option);
  setAccessibleName(text);
}

int WrappedText::OneLineWidth() const {
  QTextLayout oneLine(layout_.text(), font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  oneLine.setTextOption(option);
  oneLine.beginLayout();
  QTextLine line = oneLine.createLine();
  line.setLineWidth(0);
  oneLine.endLayout();
  // Rounded up: 80.2 gives 81, a width the line still fits in.
  return qCeil(line.naturalTextWidth());
}

int WrappedText::WrapTo(int width) {
  layout_.setFont(font());
  layout_.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout_.endLayout();
  setFixedSize(width, qCeil(height));
  // A new wrap can leave the size unchanged, and then the resize alone brings no repaint.
  update();
  return this->height();
}

QStringList WrappedText::Lines() const {
  QStringList lines;
  for (int i = 0; i < layout_.lineCount(); ++i) {
    const QTextLine line = layout_.lineAt(i);
    lines << layout_.text().mid(line.textStart(), line.textLength());
  }
  return lines;
}

int WrappedText::WholeLinesWithin(int height) const {
  int whole = 0;
  for (int i = 0; i < layout_.lineCount(); ++i) {
    const int bottom = qCeil(layout_.lineAt(i).rect().bottom());
    if (i > 0 && bottom > height) break;
    whole = bottom;
  }
  return whole;
}

void WrappedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  layout_.draw(&painter, QPointF(0, 0));
}

}  // namespace velkotvar::platform
