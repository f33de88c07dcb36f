#pragma once

#include <algorithm>
#include <cstdint>

namespace velkotvar::platform {

// Pixels left to right and top to bottom, both ends included.
struct PixelBox {
  std::int64_t left, top, right, bottom;
};

// Nothing a pen paints lies beyond its line's end points' bounding box widened by its reach.
inline PixelBox LineBox(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                        std::int64_t reach) {
  return {std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach,
          std::max(y0, y1) + reach};
}

enum class Placement { kOff, kClipped, kInside };

// Where a box lies against a width x height bitmap. Inline: the canvas and the outline ask for
// every side, and the sides of a huge polygon far outside the bitmap cost this test alone. Wholly
// inside is asked first: most sides of a dense outline are short ones on the bitmap.
inline Placement PlacementOf(const PixelBox& box, std::int64_t width, std::int64_t height) {
  if (box.left >= 0 && box.right < width && box.top >= 0 && box.bottom < height)
    return Placement::kInside;
  if (box.right < 0 || box.left >= width || box.bottom < 0 || box.top >= height)
    return Placement::kOff;
  return Placement::kClipped;
}

}  // namespace velkotvar::platform
