#include "platform/qt/ImageControl.h"

#include <QBackingStore>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/qt/Application.h"

namespace velkotvar::platform {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (parent != nullptr) parent->installEventFilter(this);
}

ImageControl::~ImageControl() = default;

platform::Canvas& ImageControl::Canvas() {
  if (!canvas_) MakeCanvas(width(), height());
  return *canvas_;
}

void ImageControl::MakeCanvas(int width, int height) {
  canvas_ = std::make_unique<platform::Canvas>(width, height);
  // Format_RGB32 wants 0xFF in the top byte: a buffer with alpha copies it as it stands.
  view_ = QImage(reinterpret_cast<const uchar*>(canvas_->Bits()), canvas_->Width(),
                 canvas_->Height(), canvas_->Width() * 4, QImage::Format_RGB32);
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
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) canvas_->SetPixel(x, y, image.pixel(x, y));
  }
  update();
}

void ImageControl::setJpegPicture(const QString& path) {
  jpegPath_ = path;
  QFile file(path);
  std::vector<std::uint8_t> bytes;
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray content = file.readAll();
    bytes.assign(content.begin(), content.end());
  }
  RunHandler([&] { jpeg_ = std::make_unique<JpegPicture>(std::move(bytes)); });
}

void ImageControl::ShowJpeg() {
  try {
    const auto& pixels = jpeg_->Pixels();
    view_ = QImage(pixels.data(), jpeg_->Width(), jpeg_->Height(), jpeg_->Width() * 3,
                   QImage::Format_RGB888);
  } catch (const Error& e) {
    // Not from inside a paint: report once the paint is over, and do not try again.
    jpeg_.reset();
    QTimer::singleShot(0, this, [message = std::string(e.what())] { ShowException(message); });
  }
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (jpeg_ && view_.isNull()) ShowJpeg();
  const bool covered = view_.width() >= width() && view_.height() >= height();
  if (covered && CopyToWindowBuffer(event->region())) return;
  QPainter painter(this);
  if (!covered) painter.fillRect(rect(), palette().window());
  if (view_.isNull()) return;
  const qreal scale = devicePixelRatioF();
  if (scale != std::floor(scale)) {
    PaintAtFractionalScale(painter, event->region(), scale);
    return;
  }
  // Rectangle by rectangle: each is a plain copy, where one drawing clipped to the whole region
  // takes the slow path for complex clips.
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), view_, r);
}

// At a scale such as 1.5 Qt rounds each scaled copy to whole device pixels in a way of its own,
// which changed between Qt 6.4 and 6.8. Here the device pixel whose corner lies at logical
// position p of the window shows the bitmap pixel under p, floored, as a press there reports it:
// each rectangle is scaled into device pixels here and copied one to one.
void ImageControl::PaintAtFractionalScale(QPainter& painter, const QRegion& region, qreal scale) {
  const QPoint corner = mapTo(window(), QPoint(0, 0));  // whole logical pixels
  const auto firstDevice = [&](int logical) {
    return static_cast<int>(std::ceil(logical * scale));
  };
  for (const QRect& r : region) {
    const QRect shown = r & view_.rect();
    if (shown.isEmpty()) continue;
    const int left = firstDevice(shown.left() + corner.x());
    const int top = firstDevice(shown.top() + corner.y());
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
      if (view_.format() == QImage::Format_RGB32) {
        const auto* source = reinterpret_cast<const QRgb*>(view_.constScanLine(from));
        for (int x = 0; x < device.width(); ++x) target[x] = source[columns[std::size_t(x)]];
      } else {  // the About picture's 24-bit rows
        for (int x = 0; x < device.width(); ++x)
          target[x] = view_.pixel(columns[std::size_t(x)], from);
      }
    }
    device.setDevicePixelRatio(scale);
    painter.drawImage(QPointF(left / scale - corner.x(), top / scale - corner.y()), device);
  }
}

// A painter on a region of many rectangles clips every copy to a list of spans, which costs more
// than the copies. Where the window's buffer is an image of the same kind of pixels at scale 1,
// the rows go straight into it, within the region and the control as a painter's would.
bool ImageControl::CopyToWindowBuffer(const QRegion& region) {
  if (view_.format() != QImage::Format_RGB32) return false;
  QBackingStore* store = backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  // Painted into that buffer, not rendered into a picture of the control (grab()).
  QPoint shift;
  if (redirected(&shift) != device) return false;
  auto* buffer = static_cast<QImage*>(device);
  const QImage::Format format = buffer->format();
  if (buffer->devicePixelRatio() != 1 ||
      (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
       format != QImage::Format_ARGB32_Premultiplied)) {
    return false;
  }
  const QPoint offset = -shift;
  const QRect shown = rect() & view_.rect() & buffer->rect().translated(-offset);
  uchar* const target = buffer->bits();
  const qsizetype targetStride = buffer->bytesPerLine();
  const uchar* const source = view_.constBits();
  const qsizetype sourceStride = view_.bytesPerLine();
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

namespace {

// Qt 6.4 hands a widget a press at the window's position rounded to whole logical pixels, and
// gives it to the widget under that rounded point. At a screen scale of 1.5 or 2 a press on the
// right or lower part of a bitmap pixel then lands on the next one, and one on the control's last
// device column or row goes to the parent. The window's own position, scenePosition(), keeps the
// fraction on X11 (XI2 positions are device pixels) and on Wayland (wl_fixed surface positions),
// and a widget lies whole logical pixels from its window's corner. An event sent straight to a
// widget, not through its window, has a scene position unrelated to the widget's: position() is all
// it has.
QPointF ExactPosition(const QWidget& widget, const QMouseEvent& event) {
  const QWidget* host = &widget;
  while (host->windowHandle() == nullptr && host->parentWidget() != nullptr) {
    host = host->parentWidget();
  }
  const QPointF exact = event.scenePosition() - QPointF(widget.mapTo(host, QPoint(0, 0)));
  const QPointF rounding = exact - event.position();
  if (std::abs(rounding.x()) <= 0.5 && std::abs(rounding.y()) <= 0.5) return exact;
  return event.position();
}

bool IsPress(const QEvent& event) {
  return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

// Where no other button is held the press goes where the rounded point lies; with one held it
// goes to the widget that took the first press, wherever the pointer is.
bool IsFirstButton(const QMouseEvent& event) { return event.buttons() == event.button(); }

}  // namespace

void ImageControl::mousePressEvent(QMouseEvent* event) { ReportPress(event); }

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { ReportPress(event); }

bool ImageControl::event(QEvent* event) {
  if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr) {
    parentWidget()->removeEventFilter(this);
  } else if (event->type() == QEvent::ParentChange && parentWidget() != nullptr) {
    parentWidget()->installEventFilter(this);
  }
  return QWidget::event(event);
}

// A press within half a logical pixel right of or below the control is rounded out of it, onto
// the parent: taken back here where it lies on the bitmap. A neighbour as close as that would
// take it as well; no window of ours puts one there.
bool ImageControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parentWidget() || !IsPress(*event) || !isVisible() || !isEnabled()) return false;
  const auto& press = *static_cast<QMouseEvent*>(event);
  if (!IsFirstButton(press)) return false;
  const QPointF at = ExactPosition(*parentWidget(), press) - QPointF(pos());
  if (!Shows(at)) return false;
  Report(press.button(), at);
  return true;
}

void ImageControl::ReportPress(QMouseEvent* event) {
  const QPointF at = ExactPosition(*this, *event);
  // Rounded onto the control from a device pixel just left of or above it, which shows the
  // parent: the parent's press.
  if (IsFirstButton(*event) && !Shows(at)) {
    event->ignore();
    return;
  }
  Report(event->button(), at);
}

bool ImageControl::Shows(QPointF at) const {
  return at.x() >= 0 && at.y() >= 0 && at.x() < width() && at.y() < height();
}

void ImageControl::Report(Qt::MouseButton button, QPointF at) {
  // Floored, not rounded: each device pixel falls on the bitmap pixel painted over it, the last
  // row and column too.
  emit MouseDown(button, static_cast<int>(std::floor(at.x())),
                 static_cast<int>(std::floor(at.y())));
}

}  // namespace velkotvar::platform
