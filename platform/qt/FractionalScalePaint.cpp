/*
 * Scales the requested parts of an image itself and hands the painter ready device pixels. Edges
 * and lookups are worked out in the window's coordinates, with corner added, and corner is taken
 * off again to index the image and to draw.
 */
#include "platform/qt/FractionalScalePaint.h"

#include <QPainter>
#include <QRect>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velkotvar::platform {

// Qt rounds each scaled copy to whole device pixels in a way of its own, which changed between
// Qt 6.4 and 6.8: the painter gets copies that need no scaling.
void PaintAtFractionalScale(QPainter& painter, const QImage& image, const QRegion& region,
                            qreal scale, QPoint corner) {
  // The first device pixel whose corner lies at or past a logical position. With corner 0 and
  // scale 1.5, logical 1 gives 2 and logical 2 gives 3, so image pixel 1 fills device pixel 2
  // alone.
  const auto firstDevice = [&](int logical) {
    return static_cast<int>(std::ceil(logical * scale));
  };
  for (const QRect& r : region) {
    const QRect shown = r & image.rect();
    if (shown.isEmpty()) continue;
    const int left = firstDevice(shown.left() + corner.x());
    const int top = firstDevice(shown.top() + corner.y());
    // The exclusive ends round as the starts do, so neighbouring rectangles neither overlap nor
    // leave a gap.
    const int right = firstDevice(shown.right() + 1 + corner.x());
    const int bottom = firstDevice(shown.bottom() + 1 + corner.y());
    if (right <= left || bottom <= top) continue;
    QImage device(right - left, bottom - top, QImage::Format_RGB32);
    std::vector<int> columns(static_cast<std::size_t>(device.width()));
    for (int x = 0; x < device.width(); ++x) {
      columns[static_cast<std::size_t>(x)] =
          static_cast<int>(std::floor((left + x) / scale)) - corner.x();
    }
    for (int y = 0; y < device.height(); ++y) {
      const int from = static_cast<int>(std::floor((top + y) / scale)) - corner.y();
      auto* target = reinterpret_cast<QRgb*>(device.scanLine(y));
      if (image.format() == QImage::Format_RGB32) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(from));
        for (int x = 0; x < device.width(); ++x) target[x] = source[columns[std::size_t(x)]];
      } else {  // the About picture's 24-bit rows
        for (int x = 0; x < device.width(); ++x)
          target[x] = image.pixel(columns[std::size_t(x)], from);
      }
    }
    device.setDevicePixelRatio(scale);
    // The painter counts from the widget's corner, in logical units.
    painter.drawImage(QPointF(left / scale - corner.x(), top / scale - corner.y()), device);
  }
}

}  // namespace velkotvar::platform
