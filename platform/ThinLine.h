#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/Raster.h"

namespace velkotvar::platform {

// Most sides of a dense outline are one step long or none: the start pixel or nothing. False
// when the line is longer. Inline: LineTo takes this path for nearly every side of such outlines.
inline bool PaintOneStep(Raster raster, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                         std::int64_t y1, std::uint32_t color) {
  const std::int64_t adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
  if (adx > 1 || ady > 1) return false;
  if ((adx | ady) != 0 && raster.Inside(x0, y0)) raster.Put(raster.At(x0, y0), color);
  return true;
}

// 1-pixel line from (x0, y0) to (x1, y1), end point left out, clipped exactly to the raster;
// 32-bit end points. False when no pixel is painted.
bool PaintThinLine(Raster raster, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                   std::int64_t y1, std::uint32_t color);

}  // namespace velkotvar::platform
