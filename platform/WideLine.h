#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Raster.h"

namespace velkotvar::platform {

// Segments of a wide pen short enough to come from a table: dense outlines are made of them.
inline constexpr int kShortReach = 3;  // |dx|, |dy| <= 3
inline constexpr int kTableMinWidth = 2, kTableMaxWidth = 6;

inline constexpr int kShortSide = 2 * kShortReach + 1;
inline constexpr int kShortCount = (kTableMaxWidth - kTableMinWidth + 1) * kShortSide * kShortSide;

inline int ShortIndex(std::int64_t penWidth, std::int64_t dx, std::int64_t dy) {
  return static_cast<int>(((penWidth - kTableMinWidth) * kShortSide + dy + kShortReach) *
                              kShortSide +
                          dx + kShortReach);
}

inline bool IsShort(std::int64_t penWidth, std::int64_t dx, std::int64_t dy) {
  return penWidth >= kTableMinWidth && penWidth <= kTableMaxWidth && std::abs(dx) <= kShortReach &&
         std::abs(dy) <= kShortReach;
}

// What each short segment adds to the disk round its start, as offsets in a bitmap of one width,
// row * width + column, each segment's run of them padded to a multiple of four by repeating its
// last pixel, so that they are written four at a time: a dense wide outline does little else.
struct AddedOffsets {
  static constexpr int kUnroll = 4;
  std::int64_t width = -1;
  std::vector<std::ptrdiff_t> offsets;
  std::array<std::pair<int, int>, kShortCount> ranges{};  // by ShortIndex, [first, end)

  void Remake(std::int64_t forWidth);
};

// Inline, with the table's look-up: LineTo takes this path for nearly every side of a dense wide
// outline, and a call per side costs a sixth of such a tick. The table is made again whenever a
// thread draws on a bitmap of another width.
inline const AddedOffsets& AddedOffsetsFor(std::int64_t width) {
  thread_local AddedOffsets made;
  if (made.width != width) [[unlikely]]
    made.Remake(width);
  return made;
}

// A short wide segment (IsShort) that lies wholly inside, from a point whose disk is on the
// raster in the pen's colour already: only the pixels it adds to that disk.
inline void PaintAddedToDisk(Raster raster, std::int64_t ax, std::int64_t ay, std::int64_t dx,
                             std::int64_t dy, std::int64_t penWidth, std::uint32_t color) {
  const AddedOffsets& added = AddedOffsetsFor(raster.width);
  const auto [first, last] = added.ranges[ShortIndex(penWidth, dx, dy)];
  const std::ptrdiff_t start = raster.At(ax, ay);
  const std::ptrdiff_t* const offsets = added.offsets.data();
  static_assert(AddedOffsets::kUnroll == 4);
  for (int i = first; i < last; i += 4) {
    for (int k = 0; k < 4; ++k) raster.Put(start + offsets[i + k], color);
  }
}

// The segment from a to b with a pen of penWidth >= 2 (see Canvas), clipped exactly to the
// raster; 32-bit end points. False when no pixel is painted.
bool PaintWideLine(Raster raster, std::int64_t ax, std::int64_t ay, std::int64_t bx,
                   std::int64_t by, std::int64_t penWidth, std::uint32_t color);

}  // namespace velkotvar::platform
