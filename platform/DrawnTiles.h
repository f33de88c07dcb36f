#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/PixelTypes.h"

namespace velkotvar::platform {

// Which tiles of a bitmap anything but a white fill has written to, so that every pixel that is
// not white lies in a marked tile. Filling just those tiles white is then the same as filling the
// whole bitmap white, at the cost of what was drawn rather than of the bitmap.
class DrawnTiles {
 public:
  static constexpr int kShift = 4;
  static constexpr int kTile = 1 << kShift;  // pixels, row-major, a tile may span two rows

  DrawnTiles(int width, int height);

  // One byte per tile, set by whoever writes a colour (see Raster).
  std::uint8_t* Marks() { return drawn_.data(); }
  // Called for every line: a dense outline's lines mostly fall within the rows already covered,
  // and then this stores nothing.
  void CoverRows(std::int64_t top, std::int64_t bottom) {
    if (top < drawnTop_) [[unlikely]]
      drawnTop_ = top;
    if (bottom > drawnBottom_) [[unlikely]]
      drawnBottom_ = bottom;
  }

  // Fills white in `pixels` every tile marked since the last Clear, and remembers them for
  // ChangedRects.
  void Clear(std::uint32_t* pixels);
  // See Canvas::ChangedRects.
  std::vector<Rect> ChangedRects(int rows) const;

 private:
  int width_;
  int height_;
  std::size_t pixelCount_;
  std::vector<std::uint8_t> drawn_;   // per tile: written since the last Clear
  std::vector<std::uint8_t> erased_;  // per tile: filled white by the last Clear
  // The rows, top to bottom, that hold every tile marked in drawn_ and in erased_: a tick that
  // draws little scans little. They may reach beyond the bitmap; top > bottom when none is marked.
  static constexpr std::pair<std::int64_t, std::int64_t> kNoRows{INT64_MAX, INT64_MIN};
  std::int64_t drawnTop_ = kNoRows.first, drawnBottom_ = kNoRows.second;
  std::int64_t erasedTop_ = kNoRows.first, erasedBottom_ = kNoRows.second;

  // The tiles of rows top to bottom within the bitmap, [first, end).
  std::pair<std::size_t, std::size_t> TilesOfRows(std::int64_t top, std::int64_t bottom) const;
};

}  // namespace velkotvar::platform
