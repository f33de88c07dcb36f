#include "platform/qt/FitLabels.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>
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

}  // namespace

void FitLabels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    label->ensurePolished();  // the style sheet's font applies from here on
    const int room = Room(label);
    // A stand-in face wider than Tahoma is narrowed, no further than needed, where the caption
    // would otherwise reach its neighbour.
    for (int stretch = 99; Needed(label) > room && stretch >= 70; --stretch) {
      QFont narrower = label->font();
      narrower.setStretch(stretch);
      label->setFont(narrower);
    }
    label->resize(std::max(label->width(), Needed(label)),
                  std::max(label->height(), label->sizeHint().height()));
  }
}

}  // namespace velkotvar::platform
