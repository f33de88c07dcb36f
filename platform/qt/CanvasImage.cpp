#include "platform/qt/CanvasImage.h"

namespace velkotvar::platform {

CanvasImage::CanvasImage(int width, int height)
    : canvas_(width, height),
      // Format_RGB32 wants 0xFF in the top byte: a buffer with alpha copies it as it stands.
      image_(reinterpret_cast<const uchar*>(canvas_.Bits()), canvas_.Width(), canvas_.Height(),
             canvas_.Width() * 4, QImage::Format_RGB32) {}

}  // namespace velkotvar::platform
