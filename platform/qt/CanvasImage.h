#pragma once

#include <QImage>

#include "platform/Canvas.h"

namespace velkotvar::platform {

// A canvas and an image that shows its pixels as they are drawn: the image wraps them, never a
// copy, so neither may move.
class CanvasImage {
 public:
  CanvasImage(int width, int height);
  CanvasImage(const CanvasImage&) = delete;
  CanvasImage& operator=(const CanvasImage&) = delete;

  platform::Canvas& Canvas() { return canvas_; }
  const QImage& Image() const { return image_; }

 private:
  platform::Canvas canvas_;
  QImage image_;
};

}  // namespace velkotvar::platform
