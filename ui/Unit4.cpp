/*
 * Builds the About window from its Designer form and passes picture failures to ShowException.
 */
#include "ui/Unit4.h"

#include "platform/qt/Dialogs.h"
#include "platform/qt/FitLabels.h"
#include "platform/qt/ImageControl.h"
#include "platform/qt/OuterSize.h"
#include "ui_Unit4.h"

TForm4::TForm4(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm4>()) {
  ui_->setupUi(this);
  new velkotvar::platform::OuterSize(this, size());  // the description gives the outer size
  velkotvar::platform::FitLabels(this);
  connect(
      ui_->Image1, &velkotvar::platform::ImageControl::PictureFailed, this,
      [](const QString& message) { velkotvar::platform::ShowException(message.toStdString()); });
}

// Defined here because unique_ptr's deleter needs the complete Ui::TForm4, which the header only
// forward-declares.
TForm4::~TForm4() = default;
