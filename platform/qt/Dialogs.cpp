#include "platform/qt/Dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/qt/Application.h"

namespace velkotvar::platform {

void ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(ApplicationTitle()),
                  QString::fromStdString(text));
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace velkotvar::platform
