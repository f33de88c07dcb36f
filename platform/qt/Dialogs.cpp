#include "platform/qt/Dialogs.h"

#include <QPushButton>
#include <QString>

#include "platform/qt/Application.h"
#include "platform/qt/CentredMessageBox.h"

namespace velkotvar::platform {

void ShowMessage(const std::string& text) {
  CentredMessageBox box(QMessageBox::NoIcon, QString::fromStdString(ApplicationTitle()),
                        QString::fromStdString(text));
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace velkotvar::platform
