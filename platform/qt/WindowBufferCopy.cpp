#include "platform/qt/WindowBufferCopy.h"

#include <QBackingStore>
#include <QPaintDevice>
#include <QRect>
#include <cstddef>
#include <cstring>

namespace velkotvar::platform {

// A painter on a region of many rectangles clips every copy to a list of spans, which costs more
// than the copies. The rows go straight into the buffer instead, within the region and the widget
// as a painter's would.
bool CopyToWindowBuffer(const QImage& image, QSize widget, const QRegion& region,
                        QBackingStore* store, const QPaintDevice* paintingInto, QPoint shift) {
  if (image.format() != QImage::Format_RGB32) return false;
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  // Painted into that buffer, not rendered into a picture of the widget (grab()).
  if (paintingInto != device) return false;
  auto* buffer = static_cast<QImage*>(device);
  const QImage::Format format = buffer->format();
  if (buffer->devicePixelRatio() != 1 ||
      (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  const QPoint offset = -shift;
  const QRect shown =
      QRect(QPoint(0, 0), widget) & image.rect() & buffer->rect().translated(-offset);
  uchar* const target = buffer->bits();
  const qsizetype targetStride = buffer->bytesPerLine();
  const uchar* const source = image.constBits();
  const qsizetype sourceStride = image.bytesPerLine();
  for (const QRect& r : region) {
    const QRect copy = r & shown;
    if (copy.isEmpty()) continue;
    const auto bytes = static_cast<std::size_t>(copy.width()) * 4;
    for (int y = copy.top(); y <= copy.bottom(); ++y) {
      std::memcpy(target + (y + offset.y()) * targetStride + (copy.left() + offset.x()) * 4,
                  source + y * sourceStride + copy.left() * 4, bytes);
    }
  }
  return true;
}

}  // namespace velkotvar::platform
