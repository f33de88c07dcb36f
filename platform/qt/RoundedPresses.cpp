#include "platform/qt/RoundedPresses.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <QtGlobal>
#include <cmath>
#include <utility>

namespace velkotvar::platform {

namespace {

// Qt 6.4 hands a widget a press at the window's position rounded to whole logical pixels, and
// gives it to the widget under that rounded point. At a screen scale of 1.5 or 2 a press on the
// right or lower part of a bitmap pixel then lands on the next one, and one on the control's last
// device column or row goes to the parent. The window's own position, scenePosition(), keeps the
// fraction on X11 (XI2 positions are device pixels) and on Wayland (wl_fixed surface positions),
// and a widget lies whole logical pixels from its window's corner. An event sent straight to a
// widget, not through its window, has a scene position unrelated to the widget's: position() is all
// it has. Qt 6.8 picks the widget and maps the position without rounding.
QPointF ExactPosition([[maybe_unused]] const QWidget& widget, const QMouseEvent& event) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)  // works around presses rounded to logical pixels
  const QWidget* host = &widget;
  while (host->windowHandle() == nullptr && host->parentWidget() != nullptr) {
    host = host->parentWidget();
  }
  const QPointF exact = event.scenePosition() - QPointF(widget.mapTo(host, QPoint(0, 0)));
  const QPointF rounding = exact - event.position();
  if (std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5) return exact;
#endif
  return event.position();
}

bool IsPress(const QEvent& event) {
  return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

// Where no other button is held the press goes where the rounded point lies; with one held it
// goes to the widget that took the first press, wherever the pointer is.
bool IsFirstButton(const QMouseEvent& event) { return event.buttons() == event.button(); }

}  // namespace

RoundedPresses::RoundedPresses(QWidget& control, Report report)
    : QObject(&control), control_(control), report_(std::move(report)) {
  control_.installEventFilter(this);
  if (control_.parentWidget() != nullptr) control_.parentWidget()->installEventFilter(this);
}

std::optional<QPointF> RoundedPresses::OnControl(const QMouseEvent& press) const {
  const QPointF at = ExactPosition(control_, press);
  // Qt 6.4's rounding puts on the control a press on the device pixel just left of or above it,
  // which shows the parent: the parent's press.
  if (IsFirstButton(press) && !Shows(at)) return std::nullopt;
  return at;
}

// A press on the control's last device column or row goes to the parent: Qt 6.4 rounds it out of
// the control, and Qt 6.8 finds the widget under a point with QWidget::childAt, which leaves out
// all but the left or top edge of a widget's last logical pixel (QWidgetPrivate::
// pointInsideRectAndMask). Taken back here where it lies on the bitmap. A neighbour as close as
// that would take it as well; no window of ours puts one there.
bool RoundedPresses::eventFilter(QObject* watched, QEvent* event) {
  QWidget* const parent = control_.parentWidget();
  if (watched == &control_) {
    if (event->type() == QEvent::ParentAboutToChange && parent != nullptr) {
      parent->removeEventFilter(this);
    } else if (event->type() == QEvent::ParentChange && parent != nullptr) {
      parent->installEventFilter(this);
    }
    return false;
  }
  if (watched != parent || !IsPress(*event) || !control_.isVisible() || !control_.isEnabled()) {
    return false;
  }
  const auto& press = *static_cast<QMouseEvent*>(event);
  if (!IsFirstButton(press)) return false;
  const QPointF at = ExactPosition(*parent, press) - QPointF(control_.pos());
  if (!Shows(at)) return false;
  report_(press.button(), at);
  return true;
}

bool RoundedPresses::Shows(QPointF at) const {
  return at.x() >= 0 && at.y() >= 0 && at.x() < control_.width() && at.y() < control_.height();
}

}  // namespace velkotvar::platform
