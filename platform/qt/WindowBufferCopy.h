#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>

class QBackingStore;
class QPaintDevice;

namespace velkotvar::platform {

// Copies the region of image, shown unscaled at the top-left corner of a widget of the given size,
// straight into its window's buffer (store's) while the widget paints. paintingInto and shift are
// what the widget's QWidget::redirected() gives then: that internal tells a paint into the window
// from one into a picture of the widget (grab()). False, with nothing copied, where the widget
// does not paint into that buffer or the buffer is not an image of the same kind of pixels at
// scale 1: the widget paints through a painter then.
bool CopyToWindowBuffer(const QImage& image, QSize widget, const QRegion& region,
                        QBackingStore* store, const QPaintDevice* paintingInto, QPoint shift);

}  // namespace velkotvar::platform
