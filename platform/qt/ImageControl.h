#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/Canvas.h"
#include "platform/qt/CanvasImage.h"
#include "platform/qt/LazyJpeg.h"

namespace velkotvar::platform {

class RoundedPresses;

// An image control: a bitmap shown unscaled at the top-left corner, drawn on through its canvas.
// Reports every press of any mouse button, the second press of a double click too, on the bitmap
// pixel that the device pixel under the pointer shows, and a JPEG picture that cannot be shown.
class ImageControl : public QWidget {
  Q_OBJECT
  // A picture stored with the window description (a resource path), loaded into the bitmap.
  Q_PROPERTY(QString picture READ picture WRITE setPicture)
  // A JPEG picture (a resource path): only its header is read here, the pixels when first painted.
  Q_PROPERTY(QString jpegPicture READ jpegPicture WRITE setJpegPicture)

 public:
  explicit ImageControl(QWidget* parent = nullptr);
  ~ImageControl() override;

  // The bitmap is made, all white and of the control's size, on first use.
  platform::Canvas& Canvas();

  QString picture() const { return picture_; }
  void setPicture(const QString& path);
  QString jpegPicture() const { return jpegPath_; }
  void setJpegPicture(const QString& path);
  bool JpegDecoded() const { return jpeg_.Decoded(); }
  // Shows at once, before returning, the pixels that the canvas's last ClearDrawn and the drawing
  // since may have changed (Canvas::ChangedRects), and no more than a few rows around them.
  void RepaintChanged();
  // Off: every paint goes through a painter, as where the window's buffer is no plain image, so
  // that benchmarks and tests can set the two against each other.
  void SetCopyToWindowBuffer(bool on) { copyToWindowBuffer_ = on; }

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  // Queued: a picture set by the window description fails before anything is connected, and a
  // paint is no place to open a box.
  void PictureFailed(const QString& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void MakeCanvas(int width, int height);
  void ReportPress(QMouseEvent* event);
  void Report(Qt::MouseButton button, QPointF at);

  std::unique_ptr<CanvasImage> canvas_;
  QImage view_;  // what is shown: the canvas's or the JPEG's pixels, never a copy
  QString picture_;
  QString jpegPath_;
  LazyJpeg jpeg_;
  RoundedPresses* presses_;  // a child
  bool copyToWindowBuffer_ = true;
};

}  // namespace velkotvar::platform
