/*
 * Holds a JPEG's bytes from Load until Decode wraps the decoded pixels in an image that borrows
 * them, valid only while picture_ lives. Decode needs a loaded picture.
 */
#include "platform/qt/LazyJpeg.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "platform/Errors.h"
#include "platform/JpegPicture.h"

namespace velkotvar::platform {

LazyJpeg::LazyJpeg(FailedFn failed) : failed_(std::move(failed)) {}

// Defined here because unique_ptr can delete JpegPicture only where its type is complete.
LazyJpeg::~LazyJpeg() = default;

void LazyJpeg::Load(const QString& path) {
  QFile file(path);
  std::vector<std::uint8_t> bytes;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray content = file.readAll();
    bytes.assign(content.begin(), content.end());
  }
  try {
    // A throwing constructor skips the assignment, so picture_ keeps its old value.
    picture_ = std::make_unique<JpegPicture>(std::move(bytes));
  } catch (const std::exception&) {
    failed_(UserMessage(std::current_exception()));
  }
}

bool LazyJpeg::Decoded() const { return picture_ && picture_->IsDecoded(); }

QImage LazyJpeg::Decode() {
  try {
    const auto& pixels = picture_->Pixels();
    // The stride is explicit because rows are unpadded: width 5 takes 15 bytes, where QImage would
    // assume 16.
    return QImage(pixels.data(), picture_->Width(), picture_->Height(), picture_->Width() * 3,
                  QImage::Format_RGB888);
  } catch (const std::exception&) {
    picture_.reset();
    failed_(UserMessage(std::current_exception()));
    return QImage();
  }
}

}  // namespace velkotvar::platform
