#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/Raster.h"

namespace velkotvar::platform {

// Segments of a wide pen short enough to come from a table: dense outlines are made of them.
inline constexpr int kShortReach = 3;  // |dx|, |dy| <= 3
inline constexpr int kTableMinWidth = 2, kTableMaxWidth = 6;

inline bool IsShort(std::int64_t penWidth, std::int64_t dx, std::int64_t dy) {
  return penWidth >= kTableMinWidth && penWidth <= kTableMaxWidth && std::abs(dx) <= kShortReach &&
         std::abs(dy) <= kShortReach;
}

// A short wide segment (IsShort) that lies wholly inside, from a point whose disk is on the
// raster in the pen's colour already: only the pixels it adds to that disk.
void PaintAddedToDisk(const Raster& raster, std::int64_t ax, std::int64_t ay, std::int64_t dx,
                      std::int64_t dy, std::int64_t penWidth, std::uint32_t color);

// The segment from a to b with a pen of penWidth >= 2 (see Canvas), clipped exactly to the
// raster; 32-bit end points. False when no pixel is painted.
bool PaintWideLine(const Raster& raster, std::int64_t ax, std::int64_t ay, std::int64_t bx,
                   std::int64_t by, std::int64_t penWidth, std::uint32_t color);

}  // namespace velkotvar::platform
