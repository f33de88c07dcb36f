#include "platform/WideLine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/IntegerMath.h"
#include "platform/LineBox.h"
#include "platform/PenReach.h"
#include "platform/WideIntegers.h"

namespace velkotvar::platform {
namespace {

using std::int64_t;

// Where Capsule's products provably fit 64 bits (see below), they are cheaper.
constexpr int64_t kSmall = int64_t{1} << 20;
constexpr int64_t kSmallPenWidth = 256;

constexpr UInt128 Pow2(int n) { return UInt128{1} << n; }

// Overflow: Capsule's T must hold every product and sum. With d = b - a, u = x - ax, yy = y - ay,
// side one of band_, plusSide_, minusSide_, and m a divisor (2 |dx|, 2 |dy| or |dx|):
// Constraints (any caller):
//   |ax|, |ay|, |bx|, |by| < 2^31;  0 <= x, y < 2^31 on a bitmap;  1 <= w < 2^31
// Bounds:
//   |dx|, |dy|, |u| <= 2^32 - 2;  |yy| < 2^32, also on the row after the last, where the
//   steppers end;  m < 2^33
//   2 |yy dx|, 2 |u dy| < 2^65;  |yy dy| < 2^64;  4 yy^2 < 2^66
//   w^2 <= (2^31 - 1)^2 = 2^62 - 2^32 + 1 < 2^62
//   |d|^2 <= 2 (2^32 - 2)^2 = 2^65 - 2^35 + 8 < 2^65 - 2^34
//   w^2 |d|^2 < 2^62 (2^65 - 2^34) = 2^127 - 2^96              (Isqrt's domain)
//   side <= band_ <= w |d| < 2^63.5
// Sums, each with up to 2m more in a stepper (Ceil adds m - 1, and q m lies within m of that):
//   2 yy dx -+ side, 2 u dy -+ side:        2^65 + 2^64 + 2^34 < 2^66
//   yy dy -+ |d|^2:                         2^64 + 2^65 + 2^34 < 2^66
//   w^2 - 4 yy^2 (Disks):                   within (-2^66, 2^62)
//   ay + first or last (RowsMeeting):       2^31 + 2^65 < 2^66
//   a stepper's remainder r + rStep:        < 2m < 2^34
// so __int128, below 2^127, always fits.
constexpr UInt128 kWideCoordinate = Pow2(31) - 1;    // the largest |ax|, |ay|, |bx|, |by|, x, y, w
constexpr UInt128 kWideDelta = 2 * kWideCoordinate;  // the largest |dx|, |dy|, |u|
constexpr UInt128 kWideRow = kWideDelta + 1;         // the largest |yy|
constexpr UInt128 kWideDivisor = 2 * kWideDelta;     // the largest m
static_assert(kWideDelta == Pow2(32) - 2 && kWideRow < Pow2(32) && kWideDivisor < Pow2(33));
static_assert(2 * kWideRow * kWideDelta < Pow2(65) && kWideRow * kWideDelta < Pow2(64) &&
              4 * kWideRow * kWideRow < Pow2(66));
static_assert(kWideCoordinate * kWideCoordinate == Pow2(62) - Pow2(32) + 1);
static_assert(2 * kWideDelta * kWideDelta == Pow2(65) - Pow2(35) + 8);
static_assert(kWideCoordinate * kWideCoordinate * 2 * kWideDelta * kWideDelta <
              Pow2(127) - Pow2(96));
static_assert(2 * kWideRow * kWideDelta + Pow2(64) + 2 * kWideDivisor < Pow2(66) &&
              kWideRow * kWideDelta + 2 * kWideDelta * kWideDelta + 2 * kWideDivisor < Pow2(66));

// Constraints of the small case (kSmall, kSmallPenWidth):
//   |ax|, |ay|, |bx|, |by|, |x|, |y| <= 2^20 (a bitmap's width and height, or a short table's
//   rows and columns);  w <= 2^8
// Bounds:
//   |dx|, |dy|, |u|, |yy| <= 2^21;  m <= 2^22
//   2 |yy dx|, 2 |u dy| <= 2^43;  |yy dy| <= 2^42;  4 yy^2 <= 2^44
//   w^2 |d|^2 <= 2^16 * 2^43 = 2^59
//   side <= band_ <= w |d| <= 2^29.5
// Sums, as above:
//   2 yy dx -+ side, 2 u dy -+ side:        2^43 + 2^30 + 2^23 < 2^44
//   yy dy -+ |d|^2:                         2^42 + 2^43 + 2^23 < 2^44
//   w^2 - 4 yy^2 (Disks):                   within [-2^44, 2^16]
//   ay + first or last (RowsMeeting):       2^20 + 2^43 < 2^44
//   a stepper's remainder r + rStep:        < 2m <= 2^23
// so int64_t, below 2^63, fits.
constexpr UInt128 kSmallDelta = 2 * kSmall;         // the largest |dx|, |dy|, |u|, |yy|
constexpr UInt128 kSmallDivisor = 2 * kSmallDelta;  // the largest m
static_assert(kSmallDelta <= Pow2(21) && kSmallDivisor <= Pow2(22));
static_assert(2 * kSmallDelta * kSmallDelta <= Pow2(43) && kSmallDelta * kSmallDelta <= Pow2(42) &&
              4 * kSmallDelta * kSmallDelta <= Pow2(44));
static_assert(UInt128{kSmallPenWidth} * kSmallPenWidth * 2 * kSmallDelta * kSmallDelta <= Pow2(59));
static_assert(2 * kSmallDelta * kSmallDelta + Pow2(30) + 2 * kSmallDivisor < Pow2(44) &&
              kSmallDelta * kSmallDelta + 2 * kSmallDelta * kSmallDelta + 2 * kSmallDivisor <
                  Pow2(44));

// The pixels of a wide pen (see Canvas.h) for the segment from a to b: per row the union of the
// two end disks and the band between them, each with the boundary half-open by the same rule,
// which is one interval because the shape is convex. All tests are exact:
// 4 * distance^2 < penWidth^2, or == on the boundary's upper and left side.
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
bool PaintCapsule(Raster raster, int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t penWidth,
                  std::uint32_t color) {
  const int64_t width = raster.width, height = raster.height;
  const PixelBox box = LineBox(ax, ay, bx, by, ReachOf(static_cast<int>(penWidth)));
  if (PlacementOf(box, width, height) == Placement::kOff) return false;
  int64_t first = std::max<int64_t>(0, box.top), last = std::min(height - 1, box.bottom);
  if (first > last) return false;  // a bitmap of no rows
  const Capsule<T> capsule(ax, ay, bx, by, penWidth);
  // A side of a huge polygon may cross every row's box yet pass far from the bitmap: only the
  // rows where the band meets a column of the bitmap are walked.
  if (!capsule.RowsMeeting(0, width - 1, first, last)) return false;
  capsule.Spans(first, last, 0, width - 1, [raster, color](int64_t y, int64_t lo, int64_t hi) {
    raster.FillRow(y, lo, hi, color);
  });
  return true;
}

// A capsule depends only on the pen width and the segment's vector, so the short ones, which
// dense outlines are made of, come from a table built once by the exact routine (IsShort).
constexpr int kShortMaxRows = kShortReach + 2 * ReachOf(kTableMaxWidth) + 1;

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
  std::array<ShortCapsule, kShortCount> capsules;
  std::vector<Offset> added;
};

ShortTables BuildShortTables() {
  constexpr int kBound = 2 * kShortMaxRows;  // beyond every short capsule
  ShortTables t;
  for (int w = kTableMinWidth; w <= kTableMaxWidth; ++w) {
    const Capsule<int64_t> disk(0, 0, 0, 0, w);
    for (int dy = -kShortReach; dy <= kShortReach; ++dy) {
      for (int dx = -kShortReach; dx <= kShortReach; ++dx) {
        ShortCapsule& s = t.capsules[ShortIndex(w, dx, dy)];
        const Capsule<int64_t> capsule(0, 0, dx, dy, w);
        s.top = std::min(0, dy) - ReachOf(w);
        s.rows = std::abs(dy) + 2 * ReachOf(w) + 1;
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

}  // namespace

void AddedOffsets::Remake(std::int64_t forWidth) {
  const ShortTables& tables = ShortCapsules();
  offsets.clear();
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    const ShortCapsule& s = tables.capsules[i];
    const int first = static_cast<int>(offsets.size());
    for (int k = 0; k < s.addedCount; ++k) {
      const Offset& pixel = tables.added[static_cast<std::size_t>(s.addedFirst + k)];
      offsets.push_back(static_cast<std::ptrdiff_t>(pixel.row * forWidth + pixel.column));
    }
    while ((offsets.size() - first) % kUnroll != 0) offsets.push_back(offsets.back());
    ranges[i] = {first, static_cast<int>(offsets.size())};
  }
  width = forWidth;
}

__attribute__((noinline)) bool PaintWideLine(Raster raster, int64_t ax, int64_t ay, int64_t bx,
                                             int64_t by, int64_t penWidth, std::uint32_t color) {
  const int64_t width = raster.width, height = raster.height;
  const int64_t dx = bx - ax, dy = by - ay;
  if (IsShort(penWidth, dx, dy)) {
    const ShortCapsule& s = ShortCapsules().capsules[ShortIndex(penWidth, dx, dy)];
    for (int r = 0; r < s.rows; ++r) {
      const int64_t y = ay + s.top + r;
      if (y < 0 || y >= height) continue;
      const int64_t lo = std::max<int64_t>(ax + s.lo[r], 0);
      const int64_t hi = std::min<int64_t>(ax + s.hi[r], width - 1);
      if (lo <= hi) raster.FillRow(y, lo, hi, color);
    }
    return true;
  }
  const auto small = [&](int64_t v) { return v >= -kSmall && v <= kSmall; };
  if (small(ax) && small(ay) && small(bx) && small(by) && small(width) && small(height) &&
      penWidth <= kSmallPenWidth) {
    return PaintCapsule<int64_t>(raster, ax, ay, bx, by, penWidth, color);
  }
  return PaintCapsule<Int128>(raster, ax, ay, bx, by, penWidth, color);
}

}  // namespace velkotvar::platform
