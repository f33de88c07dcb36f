#include "platform/Canvas.h"

#include <algorithm>
#include <cstddef>

#include "platform/Raster.h"
#include "platform/ThinLine.h"
#include "platform/WideLine.h"

namespace velkotvar::platform {
namespace {

using std::int64_t;

// Nothing a pen paints lies beyond the end points' bounding box widened by half its width.
struct Box {
  int64_t left, top, right, bottom;
};

Box LineBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int penWidth) {
  const int64_t reach = ReachOf(penWidth);
  return {std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach,
          std::max(y0, y1) + reach};
}

// The sides of a huge polygon, far outside the bitmap, cost this test alone.
bool Misses(const Box& box, int64_t width, int64_t height) {
  return box.right < 0 || box.left >= width || box.bottom < 0 || box.top >= height;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)),
      tiles_(width_, height_) {
  // The vector's own element-by-element fill is several times slower; windows start sooner.
  Fill(pixels_.data(), static_cast<std::ptrdiff_t>(pixels_.size()), kOpaqueWhite);
}

void Canvas::FillRect(const Rect& rect) {
  endDiskPainted_ = false;
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, width_);
  const int top = std::max(rect.Top, 0), bottom = std::min(rect.Bottom, height_);
  if (left >= right || top >= bottom) return;
  const std::uint32_t color = kOpaque | brushColor_;
  // White never needs clearing: the tiles drawn stay as they are.
  const bool drawn = color != kOpaqueWhite;
  if (drawn) tiles_.CoverRows(top, bottom - 1);
  const Raster raster = Surface();
  std::ptrdiff_t first = static_cast<std::ptrdiff_t>(top) * width_;
  if (left == 0 && right == width_) {
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(bottom - top) * width_;
    if (drawn) {
      raster.FillSpan(first, count, color);
    } else {
      Fill(pixels_.data() + first, count, color);
    }
    return;
  }
  for (int y = top; y < bottom; ++y, first += width_) {
    if (drawn) {
      raster.FillSpan(first + left, right - left, color);
    } else {
      Fill(pixels_.data() + first + left, right - left, color);
    }
  }
}

void Canvas::MoveTo(std::int32_t x, std::int32_t y) {
  penX_ = x;
  penY_ = y;
  endDiskPainted_ = false;
}

void Canvas::LineTo(std::int32_t x, std::int32_t y) {
  const Raster raster = Surface();
  const std::uint32_t ink = kOpaque | penColor_;
  if (penWidth_ == 1) {
    if (PaintOneStep(raster, penX_, penY_, x, y, ink)) {
      tiles_.CoverRows(penY_, penY_);
    } else if (!Misses(LineBox(penX_, penY_, x, y, 1), width_, height_) &&
               PaintThinLine(raster, penX_, penY_, x, y, ink)) {
      tiles_.CoverRows(std::min(penY_, y), std::max(penY_, y));
    }
  } else if (!(endDiskPainted_ && x == penX_ && y == penY_)) {
    const Box box = LineBox(penX_, penY_, x, y, penWidth_);
    const int64_t dx = int64_t{x} - penX_, dy = int64_t{y} - penY_;
    if (endDiskPainted_ && IsShort(penWidth_, dx, dy) && box.left >= 0 && box.right < width_ &&
        box.top >= 0 && box.bottom < height_) {
      PaintAddedToDisk(raster, penX_, penY_, dx, dy, penWidth_, ink);
      tiles_.CoverRows(box.top, box.bottom);
    } else if (!Misses(box, width_, height_) &&
               PaintWideLine(raster, penX_, penY_, x, y, penWidth_, ink)) {
      tiles_.CoverRows(box.top, box.bottom);
    }
    // A line that misses the bitmap has no pixel of its end disk there either: painted as well.
    endDiskPainted_ = true;
  }
  penX_ = x;
  penY_ = y;
}

Color Canvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (!InBounds(x, y, width_, height_)) return kNoColor;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & ~kOpaque;
}

void Canvas::SetPixel(std::int32_t x, std::int32_t y, Color color) {
  const Raster raster = Surface();
  if (!raster.Inside(x, y)) return;
  raster.Put(static_cast<std::ptrdiff_t>(y) * width_ + x, kOpaque | color);
  tiles_.CoverRows(y, y);
  endDiskPainted_ = false;
}

Raster Canvas::Surface() { return {pixels_.data(), tiles_.Marks(), width_, height_}; }

}  // namespace velkotvar::platform
