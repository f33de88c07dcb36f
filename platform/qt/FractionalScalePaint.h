#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QtGlobal>

class QPainter;

namespace velkotvar::platform {

// Paints the region of image, shown unscaled at the top-left corner of a widget that lies at
// corner (whole logical pixels) in its window, at a fractional scale such as 1.5: the device pixel
// whose corner lies at logical position p of the window shows the image pixel under p, floored, as
// a press there reports it. Each rectangle is scaled into device pixels here and copied one to one.
void PaintAtFractionalScale(QPainter& painter, const QImage& image, const QRegion& region,
                            qreal scale, QPoint corner);

}  // namespace velkotvar::platform
