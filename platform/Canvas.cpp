// Placeholder rasterizer: correct for small coordinates, slow for far ones. Being replaced.
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace velkotvar::platform {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, 0xFFFFFFu) {}

void Canvas::FillRect(const Rect& r) {
  const int left = std::max(0, r.Left), right = std::min(width_, r.Right);
  const int top = std::max(0, r.Top), bottom = std::min(height_, r.Bottom);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      pixels_[static_cast<std::size_t>(y) * width_ + x] = brushColor_;
}

void Canvas::MoveTo(std::int32_t x, std::int32_t y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(std::int32_t x, std::int32_t y) {
  long long x0 = penX_, y0 = penY_;
  const long long dx = std::llabs(x - x0), dy = -std::llabs(y - y0);
  const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
  long long err = dx + dy;
  const int r = penWidth_ / 2;
  while (!(x0 == x && y0 == y)) {
    for (long long py = y0 - r; py <= y0 + r; ++py)
      for (long long px = x0 - r; px <= x0 + r; ++px)
        if (px >= 0 && py >= 0 && px < width_ && py < height_)
          pixels_[static_cast<std::size_t>(py) * width_ + px] = penColor_;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  penX_ = x;
  penY_ = y;
}

Color Canvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

}  // namespace velkotvar::platform
