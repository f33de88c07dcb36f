#pragma once

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;

namespace velkotvar::platform {

// Where on a control a press of the mouse really lay, at screen scales where Qt 6.4 hands the
// control and its parent presses rounded to whole logical pixels. Also takes the presses on the
// control's last device column or row that Qt hands its parent, whichever widget that becomes,
// and reports them as the control's.
class RoundedPresses : public QObject {
  Q_OBJECT

 public:
  using Report = std::function<void(Qt::MouseButton button, QPointF at)>;

  // A child of control, watching it and its parent.
  RoundedPresses(QWidget& control, Report report);

  // Where a press that the control was handed lies on it. None where the press lay on a device
  // pixel that shows the parent, and belongs to it.
  std::optional<QPointF> OnControl(const QMouseEvent& press) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Shows(QPointF at) const;

  QWidget& control_;
  Report report_;
};

}  // namespace velkotvar::platform
