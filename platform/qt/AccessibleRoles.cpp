#include "platform/qt/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/qt/ImageControl.h"

namespace velkotvar::platform {
namespace {

// Asked for each class of the object, most derived first; answering for the object's own class
// comes before Qt's answer for a plain QWidget.
QAccessibleInterface* AccessibleWithRole(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  if (qobject_cast<ImageControl*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(AccessibleWithRole); }

}  // namespace velkotvar::platform
