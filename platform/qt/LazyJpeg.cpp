/*
 * Keeps a JPEG as file bytes until Decode asks for its pixels, then lends them out as an image
 * that relies on picture_ staying alive.
 */
#include "platform/qt/LazyJpeg.h"

#include <QByteArray>
#include <QFile>
#include <QTimer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/JpegPicture.h"
#include "platform/qt/Application.h"

namespace velkotvar::platform {

LazyJpeg::LazyJpeg() = default;

LazyJpeg::~LazyJpeg() = default;

void LazyJpeg::Load(const QString& path) {
  QFile file(path);
  std::vector<std::uint8_t> bytes;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray content = file.readAll();
    bytes.assign(content.begin(), content.end());
  }
  // Built before it is assigned: a constructor that throws leaves the old picture in place.
  RunHandler([&] { picture_ = std::make_unique<JpegPicture>(std::move(bytes)); });
}

bool LazyJpeg::Decoded() const { return picture_ && picture_->IsDecoded(); }

QImage LazyJpeg::Decode(QObject* context) {
  try {
    // Needs a loaded picture. Rows are packed, so the stride is given: 5 pixels take 15 bytes, not
    // an aligned 16.
    const auto& pixels = picture_->Pixels();
    return QImage(pixels.data(), picture_->Width(), picture_->Height(), picture_->Width() * 3,
                  QImage::Format_RGB888);
  } catch (const Error& e) {
    picture_.reset();
    QTimer::singleShot(0, context, [message = std::string(e.what())] { ShowException(message); });
    return QImage();
  }
}

}  // namespace velkotvar::platform
