#include "platform/qt/FitLabels.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QRawFont>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace velkotvar::platform {

namespace {

// Up to the nearest control to the right on the label's line; a label alone on its line may
// grow freely.
int Room(const QLabel* label) {
  int room = std::numeric_limits<int>::max();
  const QRect own = label->geometry();
  for (const QWidget* other :
       label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QRect theirs = other->geometry();
    if (other == label || theirs.left() <= own.left()) continue;
    if (theirs.bottom() < own.top() || theirs.top() > own.bottom()) continue;
    room = std::min(room, theirs.left() - own.left());
  }
  return room;
}

// Some faces draw past the advance of their last letter.
int Needed(const QLabel* label) {
  const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
  return std::max(label->sizeHint().width(), ink.right() + 1);
}

// The face's usWinAscent in whole pixels, rounded as the original platform rounds it; the
// ascent Qt uses where the face has no such table.
qreal WindowsAscent(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.fontTable("OS/2");
  constexpr int kWinAscentAt = 74;
  if (os2.size() < kWinAscentAt + 2 || raw.unitsPerEm() <= 0) return QFontMetricsF(font).ascent();
  const quint16 winAscent = qFromBigEndian<quint16>(os2.constData() + kWinAscentAt);
  return std::round(winAscent * raw.pixelSize() / raw.unitsPerEm());
}

// Text drawn from the top lies Qt's ascent below it, which a top margin makes up to the Windows
// ascent. A face that Qt puts lower stays there: a widget's margins do not go below zero.
void PlaceBaseline(QLabel* label) {
  if (!(label->alignment() & Qt::AlignTop)) return;
  const QFont font = label->font();
  const int shift = qRound(WindowsAscent(font) - QFontMetricsF(font).ascent());
  label->setContentsMargins(0, std::max(shift, 0), 0, 0);
}

// Hinting takes less than half a pixel off each letter.
bool FitsTightened(QLabel* label) {
  constexpr qreal kStep = 0.05;
  constexpr qreal kMost = 0.5;
  QFont font = label->font();
  for (qreal tightened = kStep; tightened < kMost; tightened += kStep) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, -tightened);
    label->setFont(font);
    if (Needed(label) <= label->width()) return true;
  }
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  label->setFont(font);
  return false;
}

void FitWidth(QLabel* label) {
  if (Needed(label) <= label->width() || FitsTightened(label)) return;
  const int room = Room(label);
  for (int stretch = 99; Needed(label) > room && stretch >= 70; --stretch) {
    QFont narrower = label->font();
    narrower.setStretch(stretch);
    label->setFont(narrower);
  }
  label->resize(std::max(label->width(), Needed(label)), label->height());
}

}  // namespace

void FitLabels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    label->ensurePolished();  // the style sheet's font applies from here on
    FitWidth(label);
    PlaceBaseline(label);
    label->resize(label->width(), std::max(label->height(), label->sizeHint().height()));
  }
}

}  // namespace velkotvar::platform
