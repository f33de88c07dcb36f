#include "platform/qt/Dialogs.h"

#include <QString>

#include "platform/qt/Application.h"
#include "platform/qt/MessageDialog.h"

namespace velkotvar::platform {
namespace {

// Every box of the program is captioned with its title; shown until closed.
void Show(MessageDialog::Kind kind, const std::string& text) {
  MessageDialog box(kind, QString::fromStdString(ApplicationTitle()), QString::fromStdString(text));
  box.exec();
}

}  // namespace

void ShowMessage(const std::string& text) { Show(MessageDialog::Kind::Message, text); }

void ShowException(const std::string& message) { Show(MessageDialog::Kind::Error, message + "."); }

}  // namespace velkotvar::platform
