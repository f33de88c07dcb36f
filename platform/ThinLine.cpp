#include "platform/ThinLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/IntegerMath.h"
#include "platform/WideIntegers.h"

namespace velkotvar::platform {
namespace {

using std::int64_t;

// A Bresenham run of `count` pixels from index i: one major step per pixel, and a minor step
// whenever the error reaches `wrap`. Indices, not pointers: the step after the last pixel may
// leave the buffer.
void PaintRun(Raster raster, std::ptrdiff_t i, int64_t count, std::ptrdiff_t majorStep,
              std::ptrdiff_t minorStep, int64_t error, int64_t rise, int64_t wrap,
              std::uint32_t color) {
  for (; count > 0; --count) {
    raster.Put(i, color);
    i += majorStep;
    error += rise;
    if (error >= wrap) {
      error -= wrap;
      i += minorStep;
    }
  }
}

}  // namespace

// Step i along the major axis takes minor offset q(i) = round(i * minor / major), computed as
// floor((2 i minor + major - bias) / (2 major)). Ties (the true line exactly between two pixels)
// go to the pixel with the smaller minor coordinate: the upper one on flat lines, the left one on
// steep lines. That is bias 1 when the minor coordinate grows and 0 when it falls; the rule
// depends on the line, not on its direction, so A->B and B->A light the same pixels apart from
// their end points.
// Kept out of LineTo, like PaintWideLine: their large frames would slow down the common short
// cases that LineTo handles itself.
__attribute__((noinline)) bool PaintThinLine(Raster raster, int64_t x0, int64_t y0, int64_t x1,
                                             int64_t y1, std::uint32_t color) {
  const int64_t width = raster.width, height = raster.height;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = std::abs(dx), ady = std::abs(dy);
  if (adx == 0 && ady == 0) return false;
  const bool xMajor = adx >= ady;
  const int64_t length = xMajor ? adx : ady;  // pixels painted
  const int64_t minorLength = xMajor ? ady : adx;
  const int64_t rise = 2 * minorLength, wrap = 2 * length;
  const bool majorDown = (xMajor ? dx : dy) < 0, minorDown = (xMajor ? dy : dx) < 0;
  const int64_t bias = minorDown ? 0 : 1;
  const std::ptrdiff_t xStep = dx < 0 ? -1 : 1,
                       yStep = static_cast<std::ptrdiff_t>(dy < 0 ? -width : width);
  const std::ptrdiff_t majorStep = xMajor ? xStep : yStep, minorStep = xMajor ? yStep : xStep;

  if (raster.Inside(x0, y0) && raster.Inside(x1, y1)) {
    PaintRun(raster, raster.At(x0, y0), length, majorStep, minorStep, length - bias, rise, wrap,
             color);
    return true;
  }

  // Clipped: find the steps [first, last] whose pixels are inside, without stepping to them.
  const int64_t m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
  const int64_t majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
  int64_t first = 0, last = length - 1;
  if (majorDown) {
    first = std::max(first, m0 - (majorSize - 1));
    last = std::min(last, m0);
  } else {
    first = std::max(first, -m0);
    last = std::min(last, majorSize - 1 - m0);
  }
  // The minor offsets q that lie inside: [qLo, qHi].
  const int64_t qLo = minorDown ? n0 - (minorSize - 1) : -n0;
  const int64_t qHi = minorDown ? n0 : minorSize - 1 - n0;
  if (first > last || qLo > minorLength || qHi < 0) return false;
  // q(i) = floor((i rise + length - bias) / wrap) never falls, so a bound on q is a bound on i:
  //   q(i) >= qLo  <=>  i rise >= qLo wrap - length + bias
  //   q(i) <= qHi  <=>  i rise <= (qHi + 1) wrap - length + bias - 1
  // Overflow. Constraints: end points are 32-bit, so
  //   length, minorLength < 2^32,  rise, wrap < 2^33
  //   first, last < length;  the bounds below are used only where 0 < qLo <= minorLength and
  //   0 <= qHi < minorLength.
  // Bounds:
  //   qLo * wrap, (qHi + 1) * wrap < 2^32 * 2^33 = 2^65
  //   first * rise                  < 2^32 * 2^33 = 2^65
  // So these products take __int128; the quotients are steps, below 2^32.
  if (qLo > 0) {
    first = std::max(first, static_cast<int64_t>(
                                CeilDiv<Int128>(Int128{qLo} * wrap - length + bias, Int128{rise})));
  }
  if (qHi < minorLength) {
    last = std::min(last, static_cast<int64_t>(FloorDiv<Int128>(
                              Int128{qHi + 1} * wrap - length + bias - 1, Int128{rise})));
  }
  if (first > last) return false;
  const Int128 numerator = Int128{first} * rise + length - bias;
  const auto q = static_cast<int64_t>(numerator / wrap);
  const auto error = static_cast<int64_t>(numerator - Int128{q} * wrap);
  const int64_t m = majorDown ? m0 - first : m0 + first;
  const int64_t n = minorDown ? n0 - q : n0 + q;
  const int64_t x = xMajor ? m : n, y = xMajor ? n : m;
  PaintRun(raster, raster.At(x, y), last - first + 1, majorStep, minorStep, error, rise, wrap,
           color);
  return true;
}

}  // namespace velkotvar::platform
