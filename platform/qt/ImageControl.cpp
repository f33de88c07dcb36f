#include "platform/qt/ImageControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <optional>

#include "platform/qt/FractionalScalePaint.h"
#include "platform/qt/RoundedPresses.h"
#include "platform/qt/WindowBufferCopy.h"

namespace velkotvar::platform {

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent),
      jpeg_([this](const std::string& message) {
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(message)] { emit PictureFailed(text); },
            Qt::QueuedConnection);
      }),
      presses_(new RoundedPresses(
          *this, [this](Qt::MouseButton button, QPointF at) { Report(button, at); })) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

ImageControl::~ImageControl() = default;

platform::Canvas& ImageControl::Canvas() {
  if (!canvas_) MakeCanvas(width(), height());
  return canvas_->Canvas();
}

void ImageControl::MakeCanvas(int width, int height) {
  canvas_ = std::make_unique<CanvasImage>(width, height);
  view_ = canvas_->Image();
}

void ImageControl::RepaintChanged() {
  // Each rectangle costs the window system a copy of its own: bands of 32 rows keep a tick of a
  // polygon of radius 200 to a few dozen of them, most a column or two of tiles wide.
  constexpr int kBandRows = 32;
  // In the order ChangedRects gives them, each goes on at the end of the region: no general union.
  QRegion region;
  for (const Rect& r : Canvas().ChangedRects(kBandRows)) {
    region += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  if (!region.isEmpty()) repaint(region);
}

void ImageControl::setPicture(const QString& path) {
  picture_ = path;
  const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
  MakeCanvas(image.width(), image.height());
  auto& canvas = canvas_->Canvas();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) canvas.SetPixel(x, y, image.pixel(x, y));
  }
  update();
}

void ImageControl::setJpegPicture(const QString& path) {
  jpegPath_ = path;
  jpeg_.Load(path);
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (jpeg_.Loaded() && view_.isNull()) view_ = jpeg_.Decode();
  const bool covered = view_.width() >= width() && view_.height() >= height();
  if (covered && copyToWindowBuffer_) {
    QPoint shift;
    QPaintDevice* const paintingInto = redirected(&shift);
    if (CopyToWindowBuffer(view_, size(), event->region(), backingStore(), paintingInto, shift)) {
      return;
    }
  }
  QPainter painter(this);
  if (!covered) painter.fillRect(rect(), palette().window());
  if (view_.isNull()) return;
  const qreal scale = devicePixelRatioF();
  if (scale != std::floor(scale)) {
    PaintAtFractionalScale(painter, view_, event->region(), scale, mapTo(window(), QPoint(0, 0)));
    return;
  }
  // Rectangle by rectangle: each is a plain copy, where one drawing clipped to the whole region
  // takes the slow path for complex clips.
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), view_, r);
}

void ImageControl::mousePressEvent(QMouseEvent* event) { ReportPress(event); }

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { ReportPress(event); }

void ImageControl::ReportPress(QMouseEvent* event) {
  const std::optional<QPointF> at = presses_->OnControl(*event);
  if (!at) {
    event->ignore();
    return;
  }
  Report(event->button(), *at);
}

void ImageControl::Report(Qt::MouseButton button, QPointF at) {
  // Floored, not rounded: each device pixel falls on the bitmap pixel painted over it, the last
  // row and column too.
  emit MouseDown(button, static_cast<int>(std::floor(at.x())),
                 static_cast<int>(std::floor(at.y())));
}

}  // namespace velkotvar::platform
