#include "platform/qt/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "platform/qt/ImageControl.h"
#include "platform/qt/MessageDialog.h"
#include "platform/qt/WrappedText.h"

namespace velkotvar::platform {
namespace {

// A message box, as Qt's own: an alert named by its title, its text the value.
class AccessibleMessage : public QAccessibleWidget {
 public:
  explicit AccessibleMessage(MessageDialog* box)
      : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return static_cast<const MessageDialog*>(widget())->Text();
    return QAccessibleWidget::text(kind);
  }
};

// Asked for each class of the object, most derived first; answering for the object's own class
// comes before Qt's answer for a plain QWidget.
QAccessibleInterface* AccessibleWithRole(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  if (auto* box = qobject_cast<MessageDialog*>(widget)) return new AccessibleMessage(box);
  if (qobject_cast<ImageControl*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  }
  if (qobject_cast<WrappedText*>(widget) != nullptr) {
    return new QAccessibleWidget(widget, QAccessible::StaticText);
  }
  if (widget->isWindow() && object->metaObject()->superClass() == &QWidget::staticMetaObject) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(AccessibleWithRole); }

}  // namespace velkotvar::platform
