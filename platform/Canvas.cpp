#include "platform/Canvas.h"

#include <algorithm>
#include <cstddef>

#include "platform/LineBox.h"
#include "platform/Raster.h"
#include "platform/ThinLine.h"
#include "platform/WideLine.h"

namespace velkotvar::platform {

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
    } else if (PlacementOf(LineBox(penX_, penY_, x, y, ReachOf(1)), width_, height_) !=
                   Placement::kOff &&
               PaintThinLine(raster, penX_, penY_, x, y, ink)) {
      tiles_.CoverRows(std::min(penY_, y), std::max(penY_, y));
    }
  } else if (!(endDiskPainted_ && x == penX_ && y == penY_)) {
    const PixelBox box = LineBox(penX_, penY_, x, y, PenReach());
    const Placement placement = PlacementOf(box, width_, height_);
    const std::int64_t dx = std::int64_t{x} - penX_, dy = std::int64_t{y} - penY_;
    if (endDiskPainted_ && IsShort(penWidth_, dx, dy) && placement == Placement::kInside) {
      PaintAddedToDisk(raster, penX_, penY_, dx, dy, penWidth_, ink);
      tiles_.CoverRows(box.top, box.bottom);
    } else if (placement != Placement::kOff &&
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
