#include "platform/FitLabels.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace velkotvar::platform {

void FitLabels(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    label->ensurePolished();  // the style sheet's font applies from here on
    const QSize wanted = label->sizeHint();
    label->resize(std::max(label->width(), wanted.width()),
                  std::max(label->height(), wanted.height()));
  }
}

}  // namespace velkotvar::platform
