#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/DrawnTiles.h"
#include "platform/PixelTypes.h"

namespace velkotvar::platform {

inline constexpr std::uint32_t kOpaque = 0xFF000000u;
inline constexpr std::uint32_t kOpaqueWhite = kOpaque | 0xFFFFFFu;

// GCC does not vectorise a fill at -O2. 16-byte stores, the last one overlapping, make the
// surface fill several times faster and a pen's short row spans one or two stores.
inline void Fill(std::uint32_t* first, std::ptrdiff_t count, std::uint32_t color) {
  typedef std::uint32_t Quad __attribute__((vector_size(16)));
  // Stores through a vector type: with memcpy GCC may keep the quad in two general registers and
  // store eight bytes at a time, at half the speed, as register pressure around a call site wills.
  typedef Quad UnalignedQuad __attribute__((aligned(4), may_alias));
  const Quad quad = {color, color, color, color};
  if (count < 4) {
    for (; count > 0; --count) *first++ = color;
    return;
  }
  const std::ptrdiff_t last = count - 4;
  for (std::ptrdiff_t i = 0; i < last; i += 4) *reinterpret_cast<UnalignedQuad*>(first + i) = quad;
  *reinterpret_cast<UnalignedQuad*>(first + last) = quad;
}

inline bool InBounds(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  return static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(width) &&
         static_cast<std::uint64_t>(y) < static_cast<std::uint64_t>(height);
}

// What the line painters write to: a canvas's pixels, row-major, and its tile marks. Every write
// of a colour goes through Put or FillSpan, so that the canvas's ClearDrawn finds it.
struct Raster {
  std::uint32_t* pixels;
  std::uint8_t* drawn;
  std::int64_t width, height;

  bool Inside(std::int64_t x, std::int64_t y) const { return InBounds(x, y, width, height); }
  // The index of pixel (x, y) inside the bitmap: below width x height, which is an int, so it
  // fits a ptrdiff_t on every machine (32 bits in WebAssembly).
  std::ptrdiff_t At(std::int64_t x, std::int64_t y) const {
    return static_cast<std::ptrdiff_t>(y * width + x);
  }
  // Pixels lo to hi of row y, all inside the bitmap.
  void FillRow(std::int64_t y, std::int64_t lo, std::int64_t hi, std::uint32_t color) const {
    FillSpan(At(lo, y), static_cast<std::ptrdiff_t>(hi - lo + 1), color);
  }
  void Put(std::ptrdiff_t i, std::uint32_t color) const {
    pixels[i] = color;
    drawn[i >> DrawnTiles::kShift] = 1;
  }
  void FillSpan(std::ptrdiff_t first, std::ptrdiff_t count, std::uint32_t color) const {
    Fill(pixels + first, count, color);
    const std::ptrdiff_t last = (first + count - 1) >> DrawnTiles::kShift;
    for (std::ptrdiff_t tile = first >> DrawnTiles::kShift; tile <= last; ++tile) drawn[tile] = 1;
  }
};

}  // namespace velkotvar::platform
