#include "platform/qt/Dialogs.h"

#include <QPushButton>
#include <QString>

#include "platform/qt/Application.h"
#include "platform/qt/CentredMessageBox.h"

namespace velkotvar::platform {

namespace {

// Every box of the program is captioned with its title.
QString Title() { return QString::fromStdString(ApplicationTitle()); }

// The text may carry what the user typed: never interpret it as markup. Shown until closed.
void Show(CentredMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) {
  CentredMessageBox box(QMessageBox::NoIcon, Title(), QString::fromStdString(text));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  Show(box);
}

void ShowException(const std::string& message) {
  CentredMessageBox box(QMessageBox::Critical, Title(), QString::fromStdString(message + "."),
                        QMessageBox::Ok);
  Show(box);
}

}  // namespace velkotvar::platform
