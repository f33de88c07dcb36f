#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/WideIntegers.h"

namespace velkotvar::platform {
namespace {

using std::int64_t;

// Divisions rounding down and up; b > 0. The products q * b cannot overflow: |q * b| <= |a|.
template <typename T>
T FloorDiv(T a, T b) {
  const T q = a / b;
  return q * b > a ? q - 1 : q;
}

template <typename T>
T CeilDiv(T a, T b) {
  const T q = a / b;
  return q * b < a ? q + 1 : q;
}

// Largest s with s * s <= n, for 0 <= n < 2^127 - 2^96 (so (s + 1)^2 cannot overflow). The
// floating-point root is only a first guess; the loops make it exact.
template <typename T>
T Isqrt(T n) {
  auto s = static_cast<T>(std::sqrt(static_cast<long double>(n)));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

// GCC does not vectorise a fill at -O2. 16-byte stores, the last one overlapping, make the
// surface fill several times faster and a pen's short row spans one or two stores.
void Fill(std::uint32_t* first, std::ptrdiff_t count, Color color) {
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

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kOpaqueWhite = kOpaque | 0xFFFFFFu;

// Every write of a colour goes through these, so that ClearDrawn finds it.
void Mark(std::uint8_t* drawn, std::ptrdiff_t i) { drawn[i >> Canvas::kTileShift] = 1; }

void FillDrawn(std::uint32_t* pixels, std::uint8_t* drawn, std::ptrdiff_t first,
               std::ptrdiff_t count, Color color) {
  Fill(pixels + first, count, color);
  const std::ptrdiff_t last = (first + count - 1) >> Canvas::kTileShift;
  for (std::ptrdiff_t tile = first >> Canvas::kTileShift; tile <= last; ++tile) drawn[tile] = 1;
}

bool Inside(int64_t x, int64_t y, int64_t width, int64_t height) {
  return static_cast<std::uint64_t>(x) < static_cast<std::uint64_t>(width) &&
         static_cast<std::uint64_t>(y) < static_cast<std::uint64_t>(height);
}

// A Bresenham run of `count` pixels from index i: one major step per pixel, and a minor step
// whenever the error reaches `wrap`. Indices, not pointers: the step after the last pixel may
// leave the buffer.
void PaintRun(std::uint32_t* pixels, std::uint8_t* drawn, std::ptrdiff_t i, int64_t count,
              std::ptrdiff_t majorStep, std::ptrdiff_t minorStep, int64_t error, int64_t rise,
              int64_t wrap, Color color) {
  for (; count > 0; --count) {
    pixels[i] = color;
    Mark(drawn, i);
    i += majorStep;
    error += rise;
    if (error >= wrap) {
      error -= wrap;
      i += minorStep;
    }
  }
}

// 1-pixel line from (x0, y0) to (x1, y1), end point left out. Step i along the major axis takes
// minor offset q(i) = round(i * minor / major), computed as floor((2 i minor + major - bias) /
// (2 major)). Ties (the true line exactly between two pixels) go to the pixel with the smaller
// minor coordinate: the upper one on flat lines, the left one on steep lines. That is bias 1
// when the minor coordinate grows and 0 when it falls; the rule depends on the line, not on its
// direction, so A->B and B->A light the same pixels apart from their end points.
// Kept out of LineTo, like PaintWideLine: their large frames would slow down the common short
// cases that LineTo handles itself.
__attribute__((noinline)) bool PaintThinLine(std::uint32_t* pixels, std::uint8_t* drawn,
                                             int64_t width, int64_t height, int64_t x0, int64_t y0,
                                             int64_t x1, int64_t y1, Color color) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = std::abs(dx), ady = std::abs(dy);
  if (adx == 0 && ady == 0) return false;
  const bool xMajor = adx >= ady;
  const int64_t length = xMajor ? adx : ady;  // pixels painted
  const int64_t minorLength = xMajor ? ady : adx;
  const int64_t rise = 2 * minorLength, wrap = 2 * length;
  const bool majorDown = (xMajor ? dx : dy) < 0, minorDown = (xMajor ? dy : dx) < 0;
  const int64_t bias = minorDown ? 0 : 1;
  const std::ptrdiff_t xStep = dx < 0 ? -1 : 1, yStep = dy < 0 ? -width : width;
  const std::ptrdiff_t majorStep = xMajor ? xStep : yStep, minorStep = xMajor ? yStep : xStep;

  if (Inside(x0, y0, width, height) && Inside(x1, y1, width, height)) {
    PaintRun(pixels, drawn, y0 * width + x0, length, majorStep, minorStep, length - bias, rise,
             wrap, color);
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
  const int64_t qLo = minorDown ? n0 - (minorSize - 1) : -n0;
  const int64_t qHi = minorDown ? n0 : minorSize - 1 - n0;
  if (first > last || qLo > minorLength || qHi < 0) return false;
  // q(i) never falls, so a bound on q is a bound on i. With 32-bit end points length and
  // minorLength are below 2^32, so q * wrap and i * rise reach 2^65: __int128.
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
  PaintRun(pixels, drawn, y * width + x, last - first + 1, majorStep, minorStep, error, rise, wrap,
           color);
  return true;
}

// The pixels of a wide pen (see Canvas.h) for the segment from a to b: per row the union of the
// two end disks and the band between them, each with the boundary half-open by the same rule,
// which is one interval because the shape is convex. All tests are exact:
// 4 * distance^2 < penWidth^2, or == on the boundary's upper and left side.
// T must hold the products: with 32-bit end points and bitmap coordinates, 2 * yy * dx stays
// below 2^66 and penWidth^2 * length^2 below 2^127 - 2^96 for any int width, so __int128 always
// fits; int64_t fits when end points, bitmap and width are small (see PaintWideLine).
template <typename T>
class Capsule {
 public:
  Capsule(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t penWidth)
      : ax_(ax),
        ay_(ay),
        bx_(bx),
        by_(by),
        dx_(T{bx} - ax),
        dy_(T{by} - ay),
        w2_(T{penWidth} * penWidth),
        l2_(dx_ * dx_ + dy_ * dy_),
        band_(Isqrt(w2_ * l2_)),
        bandInside_(band_ * band_ == w2_ * l2_ ? band_ - 1 : band_),
        // The side where u dy - yy dx > 0 faces (dy, -dx): the upper one when dx > 0.
        plusSide_(dx_ > 0 || (dx_ == 0 && dy_ < 0) ? band_ : bandInside_),
        minusSide_(dx_ < 0 || (dx_ == 0 && dy_ > 0) ? band_ : bandInside_) {}

  // The pixels of row y within [xMin, xMax] are [lo, hi]; none when lo > hi.
  void Span(int64_t y, int64_t xMin, int64_t xMax, int64_t& lo, int64_t& hi) const {
    Union span(xMin, xMax);
    Disks(y, span);
    T uLo = T{xMin} - ax_, uHi = T{xMax} - ax_;
    if (l2_ != 0 && Band(T{y} - ay_, uLo, uHi)) span.Take(ax_ + uLo, ax_ + uHi);
    lo = static_cast<int64_t>(span.lo);
    hi = static_cast<int64_t>(span.hi);
  }

  // Narrows [top, bottom] to the rows that can hold a pixel within [xMin, xMax]; false when none
  // can. A pixel is within w / 2 of the line, so 2 |u dy - yy dx| <= w |d|, and as that side is
  // an integer, <= band_.
  bool RowsMeeting(int64_t xMin, int64_t xMax, int64_t& top, int64_t& bottom) const {
    if (dx_ == 0 || dy_ == 0) return top <= bottom;  // the rows of the end points' box
    const T a = 2 * (T{xMin} - ax_) * dy_, b = 2 * (T{xMax} - ax_) * dy_;
    // 2 yy dx lies in [lo, hi].
    const T lo = std::min(a, b) - band_, hi = std::max(a, b) + band_;
    T first, last;
    if (dx_ > 0) {
      first = CeilDiv(lo, 2 * dx_);
      last = FloorDiv(hi, 2 * dx_);
    } else {
      first = CeilDiv(-hi, -2 * dx_);
      last = FloorDiv(-lo, -2 * dx_);
    }
    if (T{top} - ay_ < first) top = static_cast<int64_t>(ay_ + first);
    if (T{bottom} - ay_ > last) bottom = static_cast<int64_t>(ay_ + last);
    return top <= bottom;
  }

  // Span for the rows top to bottom in turn, paint(y, lo, hi) for each that has pixels. A long
  // line's rows are mostly band: its bounds are stepped from row to row, not divided anew.
  template <typename Paint>
  void Spans(int64_t top, int64_t bottom, int64_t xMin, int64_t xMax, Paint&& paint) const {
    // The bounds of Band, each (n + step * (y - top)) / m rounded down, m > 0.
    const T yy0 = T{top} - ay_, c0 = 2 * yy0 * dx_, p0 = -yy0 * dy_;
    Stepper distanceLo, distanceHi, endsLo, endsHi;
    if (dy_ > 0) {
      distanceLo = Stepper::Ceil(c0 - minusSide_, 2 * dx_, 2 * dy_);
      distanceHi = Stepper::Floor(c0 + plusSide_, 2 * dx_, 2 * dy_);
    } else if (dy_ < 0) {
      distanceLo = Stepper::Ceil(-c0 - plusSide_, -2 * dx_, -2 * dy_);
      distanceHi = Stepper::Floor(minusSide_ - c0, -2 * dx_, -2 * dy_);
    }
    if (dx_ > 0) {
      endsLo = Stepper::Ceil(p0, -dy_, dx_);
      endsHi = Stepper::Floor(p0 + l2_, -dy_, dx_);
    } else if (dx_ < 0) {
      endsLo = Stepper::Ceil(-p0 - l2_, dy_, -dx_);
      endsHi = Stepper::Floor(-p0, dy_, -dx_);
    }
    for (int64_t y = top; y <= bottom; ++y) {
      Union span(xMin, xMax);
      Disks(y, span);
      if (l2_ != 0) {
        const T yy = T{y} - ay_;
        T uLo = T{xMin} - ax_, uHi = T{xMax} - ax_;
        bool inside = true;
        if (dy_ != 0) {
          uLo = std::max(uLo, distanceLo.q);
          uHi = std::min(uHi, distanceHi.q);
        } else {
          const T c = 2 * yy * dx_;
          inside = c <= minusSide_ && -c <= plusSide_;
        }
        if (dx_ != 0) {
          uLo = std::max(uLo, endsLo.q);
          uHi = std::min(uHi, endsHi.q);
        } else {
          const T p = -yy * dy_;
          inside = inside && p <= 0 && p + l2_ >= 0;
        }
        if (inside && uLo <= uHi) span.Take(ax_ + uLo, ax_ + uHi);
        distanceLo.Step();
        distanceHi.Step();
        endsLo.Step();
        endsHi.Step();
      }
      if (span.lo <= span.hi)
        paint(y, static_cast<int64_t>(span.lo), static_cast<int64_t>(span.hi));
    }
  }

 private:
  // The union of intervals within [xMin, xMax], known to be one interval.
  struct Union {
    Union(int64_t xMin, int64_t xMax) : min(xMin), max(xMax), lo(T{xMax} + 1), hi(T{xMin} - 1) {}
    void Take(T a, T b) {
      a = std::max(a, min);
      b = std::min(b, max);
      if (a <= b) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      }
    }
    T min, max, lo, hi;
  };

  // floor(n / m) for n growing by `step` at a time, m > 0, exactly.
  struct Stepper {
    T q = 0, r = 0, qStep = 0, rStep = 0, m = 1;
    static Stepper Floor(T n, T step, T m) {
      Stepper s;
      s.m = m;
      s.q = FloorDiv(n, m);
      s.r = n - s.q * m;
      s.qStep = FloorDiv(step, m);
      s.rStep = step - s.qStep * m;
      return s;
    }
    static Stepper Ceil(T n, T step, T m) { return Floor(n + m - 1, step, m); }
    void Step() {
      q += qStep;
      r += rStep;
      if (r >= m) {
        r -= m;
        ++q;
      }
    }
  };

  void Disks(int64_t y, Union& span) const {
    for (const auto& [cx, cy] : {std::pair{ax_, ay_}, std::pair{bx_, by_}}) {
      const T yy = T{y} - cy;
      // Offsets xx on the disk: 4 xx^2 <= r, but < r below the centre and right of it.
      const T r = w2_ - 4 * yy * yy;
      if (r >= 0) {
        const T k = Isqrt(r / 4);
        const T inside = 4 * k * k == r ? k - 1 : k;
        span.Take(cx - (yy > 0 ? inside : k), cx + (yy < 0 ? k : inside));
      }
    }
  }

  // Narrows [uLo, uHi], u = x - ax, to the band between the end disks on row ay + yy; false
  // when the row misses it.
  bool Band(T yy, T& uLo, T& uHi) const {
    // Distance from the line: -minusSide_ <= 2 (u dy - yy dx) <= plusSide_.
    const T c = 2 * yy * dx_;
    if (dy_ > 0) {
      uLo = std::max(uLo, CeilDiv(c - minusSide_, 2 * dy_));
      uHi = std::min(uHi, FloorDiv(c + plusSide_, 2 * dy_));
    } else if (dy_ < 0) {
      uLo = std::max(uLo, CeilDiv(-c - plusSide_, -2 * dy_));
      uHi = std::min(uHi, FloorDiv(minusSide_ - c, -2 * dy_));
    } else if (c > minusSide_ || -c > plusSide_) {
      return false;
    }
    // Between the ends: 0 <= u dx + yy dy <= |d|^2.
    const T p = -yy * dy_;
    if (dx_ > 0) {
      uLo = std::max(uLo, CeilDiv(p, dx_));
      uHi = std::min(uHi, FloorDiv(p + l2_, dx_));
    } else if (dx_ < 0) {
      uLo = std::max(uLo, CeilDiv(-p - l2_, -dx_));
      uHi = std::min(uHi, FloorDiv(-p, -dx_));
    } else if (p > 0 || p + l2_ < 0) {
      return false;
    }
    return uLo <= uHi;
  }

  T ax_, ay_, bx_, by_, dx_, dy_, w2_, l2_;
  T band_;                  // floor(w |d|): 2 |u dy - yy dx| <= band_ within w / 2 of the line
  T bandInside_;            // the same, closer than w / 2
  T plusSide_, minusSide_;  // band_ on the boundary's upper or left side, bandInside_ elsewhere
};

template <typename T>
bool PaintCapsule(std::uint32_t* pixels, std::uint8_t* drawn, int64_t width, int64_t height,
                  int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t penWidth, Color color) {
  const int64_t reach = Canvas::ReachOf(static_cast<int>(penWidth));
  const int64_t top = std::max<int64_t>(0, std::min(ay, by) - reach);
  const int64_t bottom = std::min(height - 1, std::max(ay, by) + reach);
  if (top > bottom || std::max(ax, bx) + reach < 0 || std::min(ax, bx) - reach >= width)
    return false;
  const Capsule<T> capsule(ax, ay, bx, by, penWidth);
  int64_t first = top, last = bottom;
  // A side of a huge polygon may cross every row's box yet pass far from the bitmap: only the
  // rows where the band meets a column of the bitmap are walked.
  if (!capsule.RowsMeeting(0, width - 1, first, last)) return false;
  capsule.Spans(first, last, 0, width - 1, [&](int64_t y, int64_t lo, int64_t hi) {
    FillDrawn(pixels, drawn, y * width + lo, hi - lo + 1, color);
  });
  return true;
}

// A capsule depends only on the pen width and the segment's vector, so the short ones, which
// dense outlines are made of, come from a table built once by the exact routine.
constexpr int kShortReach = 3;  // |dx|, |dy| <= 3
constexpr int kTableMinWidth = 2, kTableMaxWidth = 6;
constexpr int kShortSide = 2 * kShortReach + 1;
constexpr int kShortMaxRows = kShortReach + 2 * Canvas::ReachOf(kTableMaxWidth) + 1;

struct ShortCapsule {
  int top = 0;  // first row, relative to the start point
  int rows = 0;
  std::array<std::int8_t, kShortMaxRows> lo{}, hi{};
  // Its pixels outside the disk round the start point: ShortTables::added[first, first + count).
  int addedFirst = 0;
  int addedCount = 0;
};

struct Offset {
  std::int8_t row, column;
};

// Each vertex of a dense outline starts a segment on the disk the segment before it ended with,
// so a segment need only paint what it adds to that disk: a quarter of its pixels or less.
struct ShortTables {
  std::array<ShortCapsule, (kTableMaxWidth - kTableMinWidth + 1) * kShortSide * kShortSide>
      capsules;
  std::vector<Offset> added;
};

int ShortIndex(int64_t penWidth, int64_t dx, int64_t dy) {
  return static_cast<int>(((penWidth - kTableMinWidth) * kShortSide + dy + kShortReach) *
                              kShortSide +
                          dx + kShortReach);
}

ShortTables BuildShortTables() {
  constexpr int kBound = 2 * kShortMaxRows;  // beyond every short capsule
  ShortTables t;
  for (int w = kTableMinWidth; w <= kTableMaxWidth; ++w) {
    const Capsule<int64_t> disk(0, 0, 0, 0, w);
    for (int dy = -kShortReach; dy <= kShortReach; ++dy) {
      for (int dx = -kShortReach; dx <= kShortReach; ++dx) {
        ShortCapsule& s = t.capsules[ShortIndex(w, dx, dy)];
        const Capsule<int64_t> capsule(0, 0, dx, dy, w);
        s.top = std::min(0, dy) - Canvas::ReachOf(w);
        s.rows = std::abs(dy) + 2 * Canvas::ReachOf(w) + 1;
        s.addedFirst = static_cast<int>(t.added.size());
        for (int r = 0; r < s.rows; ++r) {
          const int row = s.top + r;
          int64_t lo = 0, hi = 0, diskLo = 0, diskHi = 0;
          capsule.Span(row, -kBound, kBound, lo, hi);
          disk.Span(row, -kBound, kBound, diskLo, diskHi);
          s.lo[r] = static_cast<std::int8_t>(lo);
          s.hi[r] = static_cast<std::int8_t>(hi);
          for (int64_t column = lo; column <= hi; ++column) {
            if (column < diskLo || column > diskHi) {
              t.added.push_back({static_cast<std::int8_t>(row), static_cast<std::int8_t>(column)});
            }
          }
        }
        s.addedCount = static_cast<int>(t.added.size()) - s.addedFirst;
      }
    }
  }
  return t;
}

const ShortTables& ShortCapsules() {
  static const ShortTables tables = BuildShortTables();
  return tables;
}

// ShortTables::added as offsets in a bitmap of one width, row * width + column, each short
// capsule's run of them padded to a multiple of four by repeating its last pixel, so that they are
// written four at a time: a dense wide outline does little else. Made again whenever a thread
// draws on a bitmap of another width.
struct AddedOffsets {
  static constexpr int kUnroll = 4;
  int64_t width = -1;
  std::vector<std::ptrdiff_t> offsets;
  std::array<std::pair<int, int>, std::tuple_size_v<decltype(ShortTables::capsules)>> ranges{};
};

const AddedOffsets& AddedOffsetsFor(int64_t width) {
  thread_local AddedOffsets made;
  if (made.width != width) {
    const ShortTables& tables = ShortCapsules();
    made.offsets.clear();
    for (std::size_t i = 0; i < made.ranges.size(); ++i) {
      const ShortCapsule& s = tables.capsules[i];
      const int first = static_cast<int>(made.offsets.size());
      for (int k = 0; k < s.addedCount; ++k) {
        const Offset& pixel = tables.added[static_cast<std::size_t>(s.addedFirst + k)];
        made.offsets.push_back(pixel.row * width + pixel.column);
      }
      while ((made.offsets.size() - first) % AddedOffsets::kUnroll != 0) {
        made.offsets.push_back(made.offsets.back());
      }
      made.ranges[i] = {first, static_cast<int>(made.offsets.size())};
    }
    made.width = width;
  }
  return made;
}

// Most sides of a dense outline are one step long or none: the start pixel or nothing. False
// when the line is longer.
bool PaintOneStep(std::uint32_t* pixels, std::uint8_t* drawn, int64_t width, int64_t height,
                  int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color) {
  const int64_t adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
  if (adx > 1 || ady > 1) return false;
  if ((adx | ady) != 0 && Inside(x0, y0, width, height)) {
    pixels[y0 * width + x0] = color;
    Mark(drawn, y0 * width + x0);
  }
  return true;
}

bool IsShort(int64_t penWidth, int64_t dx, int64_t dy) {
  return penWidth >= kTableMinWidth && penWidth <= kTableMaxWidth && std::abs(dx) <= kShortReach &&
         std::abs(dy) <= kShortReach;
}

// A short wide segment (IsShort) that lies wholly inside, from a point whose disk is on the bitmap
// in the pen's colour already: only the pixels it adds to that disk.
void PaintAddedToDisk(std::uint32_t* pixels, std::uint8_t* drawn, int64_t width, int64_t ax,
                      int64_t ay, int64_t dx, int64_t dy, int64_t penWidth, Color color) {
  const AddedOffsets& added = AddedOffsetsFor(width);
  const auto [first, last] = added.ranges[ShortIndex(penWidth, dx, dy)];
  const std::ptrdiff_t start = ay * width + ax;
  const std::ptrdiff_t* const offsets = added.offsets.data();
  static_assert(AddedOffsets::kUnroll == 4);
  for (int i = first; i < last; i += 4) {
    for (int k = 0; k < 4; ++k) {
      pixels[start + offsets[i + k]] = color;
      Mark(drawn, start + offsets[i + k]);
    }
  }
}

__attribute__((noinline)) bool PaintWideLine(std::uint32_t* pixels, std::uint8_t* drawn,
                                             int64_t width, int64_t height, int64_t ax, int64_t ay,
                                             int64_t bx, int64_t by, int64_t penWidth,
                                             Color color) {
  const int64_t dx = bx - ax, dy = by - ay;
  if (IsShort(penWidth, dx, dy)) {
    const ShortCapsule& s = ShortCapsules().capsules[ShortIndex(penWidth, dx, dy)];
    for (int r = 0; r < s.rows; ++r) {
      const int64_t y = ay + s.top + r;
      if (y < 0 || y >= height) continue;
      const int64_t lo = std::max<int64_t>(ax + s.lo[r], 0);
      const int64_t hi = std::min<int64_t>(ax + s.hi[r], width - 1);
      if (lo <= hi) FillDrawn(pixels, drawn, y * width + lo, hi - lo + 1, color);
    }
    return true;
  }
  // Coordinates within 2^20 and a width within 2^8 keep every product of Capsule below 2^60.
  constexpr int64_t kSmall = int64_t{1} << 20;
  const auto small = [&](int64_t v) { return v >= -kSmall && v <= kSmall; };
  if (small(ax) && small(ay) && small(bx) && small(by) && small(width) && small(height) &&
      penWidth <= 256) {
    return PaintCapsule<int64_t>(pixels, drawn, width, height, ax, ay, bx, by, penWidth, color);
  }
  return PaintCapsule<Int128>(pixels, drawn, width, height, ax, ay, bx, by, penWidth, color);
}

// Nothing a pen paints lies beyond the end points' bounding box widened by half its width.
struct Box {
  int64_t left, top, right, bottom;
};

Box LineBox(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int penWidth) {
  const int64_t reach = Canvas::ReachOf(penWidth);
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
      drawn_((pixels_.size() + kTile - 1) / kTile),
      erased_(drawn_.size()) {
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
  std::uint8_t* drawn = color == kOpaqueWhite ? nullptr : drawn_.data();
  if (drawn) CoverRows(top, bottom - 1);
  std::ptrdiff_t first = static_cast<std::ptrdiff_t>(top) * width_;
  if (left == 0 && right == width_) {
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(bottom - top) * width_;
    if (drawn) {
      FillDrawn(pixels_.data(), drawn, first, count, color);
    } else {
      Fill(pixels_.data() + first, count, color);
    }
    return;
  }
  for (int y = top; y < bottom; ++y, first += width_) {
    if (drawn) {
      FillDrawn(pixels_.data(), drawn, first + left, right - left, color);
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
  std::uint32_t* pixels = pixels_.data();
  std::uint8_t* drawn = drawn_.data();
  const std::uint32_t ink = kOpaque | penColor_;
  if (penWidth_ == 1) {
    if (PaintOneStep(pixels, drawn, width_, height_, penX_, penY_, x, y, ink)) {
      CoverRows(penY_, penY_);
    } else if (!Misses(LineBox(penX_, penY_, x, y, 1), width_, height_) &&
               PaintThinLine(pixels, drawn, width_, height_, penX_, penY_, x, y, ink)) {
      CoverRows(std::min(penY_, y), std::max(penY_, y));
    }
  } else if (!(endDiskPainted_ && x == penX_ && y == penY_)) {
    const Box box = LineBox(penX_, penY_, x, y, penWidth_);
    const int64_t dx = int64_t{x} - penX_, dy = int64_t{y} - penY_;
    if (endDiskPainted_ && IsShort(penWidth_, dx, dy) && box.left >= 0 && box.right < width_ &&
        box.top >= 0 && box.bottom < height_) {
      PaintAddedToDisk(pixels, drawn, width_, penX_, penY_, dx, dy, penWidth_, ink);
      CoverRows(box.top, box.bottom);
    } else if (!Misses(box, width_, height_) &&
               PaintWideLine(pixels, drawn, width_, height_, penX_, penY_, x, y, penWidth_, ink)) {
      CoverRows(box.top, box.bottom);
    }
    // A line that misses the bitmap has no pixel of its end disk there either: painted as well.
    endDiskPainted_ = true;
  }
  penX_ = x;
  penY_ = y;
}

Color Canvas::Pixel(std::int32_t x, std::int32_t y) const {
  if (!Inside(x, y, width_, height_)) return NoColor;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & ~kOpaque;
}

void Canvas::SetPixel(std::int32_t x, std::int32_t y, Color color) {
  if (!Inside(x, y, width_, height_)) return;
  const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(y) * width_ + x;
  pixels_[static_cast<std::size_t>(i)] = kOpaque | color;
  Mark(drawn_.data(), i);
  CoverRows(y, y);
  endDiskPainted_ = false;
}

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

std::pair<std::size_t, std::size_t> Canvas::TilesOfRows(std::int64_t top,
                                                        std::int64_t bottom) const {
  top = std::max<std::int64_t>(top, 0);
  bottom = std::min<std::int64_t>(bottom, height_ - 1);
  if (top > bottom) return {0, 0};
  const auto tiles = static_cast<std::int64_t>(drawn_.size());
  return {
      static_cast<std::size_t>((top * width_) >> kTileShift),
      static_cast<std::size_t>(std::min(((bottom + 1) * width_ + kTile - 1) >> kTileShift, tiles))};
}

void Canvas::ClearDrawn() {
  erased_.swap(drawn_);
  // drawn_ now holds the tiles the last ClearDrawn filled, all within its rows.
  const auto [clearFrom, clearTo] = TilesOfRows(erasedTop_, erasedBottom_);
  std::fill(drawn_.begin() + static_cast<std::ptrdiff_t>(clearFrom),
            drawn_.begin() + static_cast<std::ptrdiff_t>(clearTo), std::uint8_t{0});
  erasedTop_ = drawnTop_;
  erasedBottom_ = drawnBottom_;
  drawnTop_ = kNoRows.first;
  drawnBottom_ = kNoRows.second;
  const auto size = static_cast<std::ptrdiff_t>(pixels_.size());
  const auto [scanFrom, scanTo] = TilesOfRows(erasedTop_, erasedBottom_);
  ForEachMarkedRun(erased_, scanFrom, scanTo, [&](std::size_t first, std::size_t end) {
    const auto from = static_cast<std::ptrdiff_t>(first) * kTile;
    const auto to = std::min(static_cast<std::ptrdiff_t>(end) * kTile, size);
    Fill(pixels_.data() + from, to - from, kOpaqueWhite);
  });
  endDiskPainted_ = false;
}

std::vector<Rect> Canvas::ChangedRects(int rows) const {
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
      const auto first = static_cast<std::size_t>(start >> kTileShift);
      const std::size_t count =
          static_cast<std::size_t>((start + width_ - 1) >> kTileShift) - first + 1;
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
