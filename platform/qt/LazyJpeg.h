#pragma once

#include <QImage>
#include <QString>
#include <memory>

class QObject;

namespace velkotvar::platform {

class JpegPicture;

// A JPEG picture whose file is read, and its header checked, at once, and whose pixels are
// decoded only when first shown.
class LazyJpeg {
 public:
  LazyJpeg();
  ~LazyJpeg();

  // Reads the file at path (a resource path). A file with no valid header is reported, and what
  // was loaded before stays.
  void Load(const QString& path);
  bool Loaded() const { return picture_ != nullptr; }
  bool Decoded() const;
  // An image over the decoded pixels, decoding them on the first call. Called from a paint: a
  // failed decode is reported once the paint is over (through context's event loop), gives a null
  // image and unloads the picture, so that it is not tried again.
  QImage Decode(QObject* context);

 private:
  std::unique_ptr<JpegPicture> picture_;
};

}  // namespace velkotvar::platform
