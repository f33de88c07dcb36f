#pragma once

#include <QImage>
#include <QRgb>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

// Reading back what a control shows on screen, as 0xRRGGBB per pixel.
namespace pixels {

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;

struct Pt {
  int x, y;
};

inline QImage Shown(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window's backing store holds where the widget is: what its last paints left there.
inline QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
  const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  return whole.copy(area).convertToFormat(QImage::Format_RGB32);
}

// The window as a compositor gets it from a buffer with an alpha channel, as Wayland's is: where
// the window leaves a pixel transparent, the desktop shows through.
inline QImage Composed(QWidget* window) {
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  window->render(&image);
  return image;
}

inline int NotOpaque(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) != 255;
  return n;
}

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

inline int Count(const QImage& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == color;
  return n;
}

// The outline through these vertices is all that is not white: each vertex is painted in the
// colour, and nothing else lies outside their bounding box or has another colour.
inline bool ShowsOutline(const QImage& image, const std::vector<Pt>& vertices, QRgb color,
                         int margin = 0) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (const auto& v : vertices) {
    if (At(image, v.x, v.y) != color) return false;
    left = std::min(left, v.x - margin), right = std::max(right, v.x + margin);
    top = std::min(top, v.y - margin), bottom = std::max(bottom, v.y + margin);
  }
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = At(image, x, y);
      const bool inBox = x >= left && x <= right && y >= top && y <= bottom;
      if (c != kWhite && (c != color || !inBox)) return false;
    }
  return true;
}

}  // namespace pixels
