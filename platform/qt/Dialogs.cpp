#include "platform/qt/Dialogs.h"

#include <QString>

#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/MessageDialog.h"

namespace velkotvar::platform {
namespace {

// Every box of the program is captioned with its title. Shown without a nested event loop, so
// that a page needs no way to suspend its stack; modal for the whole program, as exec() would be.
void Show(MessageDialog::Kind kind, const std::string& text, std::function<void()> closed) {
  auto* box = new MessageDialog(kind, QString::fromStdString(ApplicationTitle()),
                                QString::fromStdString(text));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  // Once only: what goes on after the box must not be resumed twice.
  if (closed) {
    QObject::connect(
        box, &QDialog::finished, box, [closed = std::move(closed)] { closed(); },
        Qt::SingleShotConnection);
  }
  box->show();
}

}  // namespace

void ShowMessage(const std::string& text, std::function<void()> closed) {
  Show(MessageDialog::Kind::Message, text, std::move(closed));
}

void ShowException(const std::string& message) {
  Show(MessageDialog::Kind::Error, message + ".", {});
}

}  // namespace velkotvar::platform
