#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace velkotvar::platform {

class JpegPicture;

// A JPEG picture whose file is read, and its header checked, at once, and whose pixels are
// decoded only when first shown. What goes wrong is told to `failed`, in the words the user reads.
class LazyJpeg {
 public:
  using FailedFn = std::function<void(const std::string& message)>;

  explicit LazyJpeg(FailedFn failed);
  ~LazyJpeg();

  // Reads the file at path (a resource path). A file with no valid header fails, and what was
  // loaded before stays.
  void Load(const QString& path);
  bool Loaded() const { return picture_ != nullptr; }
  bool Decoded() const;
  // An image over the decoded pixels, decoding them on the first call. A failed decode gives a
  // null image and unloads the picture, so that it is not tried again.
  QImage Decode();

 private:
  FailedFn failed_;
  std::unique_ptr<JpegPicture> picture_;
};

}  // namespace velkotvar::platform
