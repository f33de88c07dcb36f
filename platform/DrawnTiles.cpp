#include "platform/DrawnTiles.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Raster.h"

namespace velkotvar::platform {

DrawnTiles::DrawnTiles(int width, int height)
    : width_(width),
      height_(height),
      pixelCount_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      drawn_((pixelCount_ + kTile - 1) / kTile),
      erased_(drawn_.size()) {}

namespace {

// Calls visit(first, end) for each run of consecutive tiles [first, end) marked in `marks`
// within [from, size), in increasing order. Most tiles are not marked: they are skipped eight at
// a time.
template <typename Visit>
void ForEachMarkedRun(const std::vector<std::uint8_t>& marks, std::size_t from, std::size_t size,
                      Visit&& visit) {
  const auto marked = [&](std::size_t tile) { return marks[tile] != 0; };
  std::size_t tile = from;
  while (tile < size) {
    if (tile + 8 <= size) {
      std::uint64_t w = 0;
      std::memcpy(&w, marks.data() + tile, 8);
      if (w == 0) {
        tile += 8;
        continue;
      }
      // The lowest address is the lowest byte on a little-endian machine only.
      if constexpr (std::endian::native == std::endian::little) {
        tile += static_cast<std::size_t>(std::countr_zero(w)) / 8;
      }
    }
    if (!marked(tile)) {
      ++tile;
      continue;
    }
    std::size_t end = tile + 1;
    while (end < size && marked(end)) ++end;
    visit(tile, end);
    tile = end;
  }
}

}  // namespace

std::pair<std::size_t, std::size_t> DrawnTiles::TilesOfRows(std::int64_t top,
                                                            std::int64_t bottom) const {
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, height_ - 1);
  if (top > bottom) return {0, 0};
  const auto tiles = static_cast<std::int64_t>(drawn_.size());
  return {static_cast<std::size_t>((top * width_) >> kShift),
          static_cast<std::size_t>(std::min(((bottom + 1) * width_ + kTile - 1) >> kShift, tiles))};
}

void DrawnTiles::Clear(std::uint32_t* pixels) {
  erased_.swap(drawn_);
  // drawn_ now holds the tiles the last Clear filled, all within its rows.
  const auto [clearFrom, clearTo] = TilesOfRows(erasedTop_, erasedBottom_);
  std::fill(drawn_.begin() + static_cast<std::ptrdiff_t>(clearFrom),
            drawn_.begin() + static_cast<std::ptrdiff_t>(clearTo), std::uint8_t{0});
  erasedTop_ = drawnTop_;
  erasedBottom_ = drawnBottom_;
  drawnTop_ = kNoRows.first;
  drawnBottom_ = kNoRows.second;
  const auto size = static_cast<std::ptrdiff_t>(pixelCount_);
  const auto [scanFrom, scanTo] = TilesOfRows(erasedTop_, erasedBottom_);
  ForEachMarkedRun(erased_, scanFrom, scanTo, [&](std::size_t first, std::size_t end) {
    const auto from = static_cast<std::ptrdiff_t>(first) * kTile;
    const auto to = std::min(static_cast<std::ptrdiff_t>(end) * kTile, size);
    Fill(pixels + from, to - from, kOpaqueWhite);
  });
}

std::vector<Rect> DrawnTiles::ChangedRects(int rows) const {
  std::vector<Rect> rects;
  rows = std::max(rows, 1);
  const std::int64_t top = std::max<std::int64_t>(std::min(erasedTop_, drawnTop_), 0);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::max(erasedBottom_, drawnBottom_), height_ - 1);
  if (width_ == 0 || top > bottom) return rects;
  const int columns = (width_ + kTile - 1) / kTile;
  const std::size_t tiles = drawn_.size();
  // Per column of the band, whether a marked tile reaches into it; column c is at c + 1, so that
  // a tile can mark the column before its own, and whole words may spill past the last column.
  std::vector<std::uint8_t> band(static_cast<std::size_t>(columns) + 2 + 8);
  for (std::int64_t bandTop = top - top % rows; bandTop <= bottom; bandTop += rows) {
    std::fill(band.begin(), band.end(), std::uint8_t{0});
    const std::int64_t bandEnd = std::min<std::int64_t>(bandTop + rows, bottom + 1);
    for (std::int64_t y = std::max(bandTop, top); y < bandEnd; ++y) {
      // Tile `first + k` holds the row's pixels from 16 k - phase to 16 k + 15 - phase: in column
      // k, and in column k - 1 too unless the row starts on a tile's edge.
      const std::int64_t start = y * width_;
      const auto first = static_cast<std::size_t>(start >> kShift);
      const std::size_t count =
          static_cast<std::size_t>((start + width_ - 1) >> kShift) - first + 1;
      std::uint8_t* const own = band.data() + 1;
      std::uint8_t* const before = (start & (kTile - 1)) != 0 ? band.data() : own;
      std::size_t k = 0;
      for (; k + 8 <= count && first + k + 8 <= tiles; k += 8) {
        std::uint64_t drawn, erased;
        std::memcpy(&drawn, drawn_.data() + first + k, 8);
        std::memcpy(&erased, erased_.data() + first + k, 8);
        const std::uint64_t marks = drawn | erased;
        if (marks == 0) continue;
        for (std::uint8_t* const at : {own + k, before + k}) {
          std::uint64_t marked;
          std::memcpy(&marked, at, 8);
          marked |= marks;
          std::memcpy(at, &marked, 8);
        }
      }
      for (; k < count; ++k) {
        const std::uint8_t marks = drawn_[first + k] | erased_[first + k];
        own[k] |= marks;
        before[k] |= marks;
      }
    }
    const auto rectBottom =
        static_cast<std::int32_t>(std::min<std::int64_t>(bandTop + rows, height_));
    for (int c = 0; c < columns; ++c) {
      if (band[c + 1] == 0) continue;
      int end = c + 1;
      while (end < columns && band[end + 1] != 0) ++end;
      rects.push_back({c * kTile, static_cast<std::int32_t>(bandTop), std::min(end * kTile, width_),
                       rectBottom});
      c = end;
    }
  }
  return rects;
}

}  // namespace velkotvar::platform
