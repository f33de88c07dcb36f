#include "outline/EqualRuns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/Turns.h"
#include "model/Wrap.h"

// Runs of equal vertices are found without visiting them. Within a quarter turn, sin t and cos t
// are both monotonic; the exact vertex maths rounds monotonically at every step, and theta_i never
// decreases, so both coordinates are monotonic in i there: the vertices equal to vertex i form one
// block of indices, which bisection finds. The next change of a coordinate is predicted from the
// arcsine or arccosine of its next half-integer and then confirmed by computing the two vertices
// on either side of it; a wrong guess only costs a bisection. The vertex before the guess is not
// computed when a bound on its angle lies clearly short of both crossings (NextChange says how
// clear is clear). The quarter turns are split at the angles as computed, within 2^-50 turns of
// the true ones: an index put on the wrong side lies within 2^-48 radians of a multiple of pi / 2,
// where one coordinate sits at +-R exactly (it leaves it only about 1 / sqrt(2R) radians away) and
// the other is monotonic across the boundary, so both stay monotonic in the piece.
namespace velkotvar {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// NextChange's margins, in radians, and the least slope where it takes any vertex as clear.
constexpr double kClearPerSlope = 0x1p-40;
constexpr double kClear = 0x1p-44;
constexpr double kClearSlope = 0x1p-10;

}  // namespace

EqualRuns::EqualRuns(const FastVertices& maths, std::int64_t count, const VertexAngles& angles,
                     PolylineSink& sink)
    : maths_(maths),
      count_(count),
      angles_(angles),
      sink_(sink),
      inverseRadius_(1.0 / maths.Radius()),
      indicesPerTurn_(kTwoPi / maths.AngleStep()) {}

void EqualRuns::Walk(std::int64_t first, std::int64_t last) {
  for (std::int64_t i = first; i <= last;) {
    const double quarter = std::floor(4 * angles_.Turn(i));
    const std::int64_t next = angles_.FirstFrom((quarter + 1) / 4, i + 1, last + 1);
    RunsInQuarter(i, next - 1, static_cast<std::int64_t>(quarter));
    i = next;
  }
}

VertexPoint EqualRuns::At(std::int64_t i) const { return maths_.At(static_cast<std::int32_t>(i)); }

// Both coordinates are monotonic in [first, last]. A coordinate's next change is predicted
// again only once it has changed.
void EqualRuns::RunsInQuarter(std::int64_t first, std::int64_t last, std::int64_t quarter) {
  std::int64_t i = first;
  VertexPoint value = At(i);
  sink_.Add(value);
  Change nextX = NextChange(value, quarter, true);
  Change nextY = NextChange(value, quarter, false);
  while (i < last) {
    const std::int64_t guess =
        std::clamp<std::int64_t>(std::min(nextX.index, nextY.index), i + 1, last + 1);
    std::int64_t change;  // the first index after i whose vertex differs
    // The vertices either side of the guess; the one before it need not be computed when its
    // angle lies clearly short of both coordinates' next crossings.
    std::array<VertexPoint, 2> pair{value, value};
    if (guess - 1 > i) {
      const double turn = angles_.TurnAtMost(guess - 1);
      if (!(turn < nextX.clearBefore && turn < nextY.clearBefore)) pair[0] = At(guess - 1);
    }
    if (guess <= last) pair[1] = At(guess);
    VertexPoint changed = pair[1];
    if (guess <= last && changed == value) {
      change = Gallop(guess, last, value);
      if (change <= last) changed = At(change);
    } else if (pair[0] == value) {
      change = guess;
    } else {
      change = Bisect(i, guess - 1, value);
      changed = At(change);
    }
    if (change > last) return;
    if (changed.X != value.X) nextX = NextChange(changed, quarter, true);
    if (changed.Y != value.Y) nextY = NextChange(changed, quarter, false);
    i = change;
    value = changed;
    sink_.Add(value);
  }
}

// Vertex `equal` is `value`; the first index after it, up to last + 1, that is not.
std::int64_t EqualRuns::Gallop(std::int64_t equal, std::int64_t last, VertexPoint value) const {
  std::int64_t stride = 1;
  while (true) {
    const std::int64_t probe = equal + stride;
    if (probe > last) {
      if (At(last) == value) return last + 1;
      return Bisect(equal, last, value);
    }
    if (At(probe) != value) return Bisect(equal, probe, value);
    equal = probe;
    stride *= 2;
  }
}

// Vertex `equal` is `value` and vertex `differs` is not: the first index after equal that
// differs.
std::int64_t EqualRuns::Bisect(std::int64_t equal, std::int64_t differs, VertexPoint value) const {
  while (differs - equal > 1) {
    const std::int64_t middle = equal + (differs - equal) / 2;
    if (At(middle) == value) {
      equal = middle;
    } else {
      differs = middle;
    }
  }
  return differs;
}

// Where the X (or Y) coordinate next passes a half-integer.
//
// clearBefore is certain. Take X growing, at x, and its crossing phi = asin((x + 1/2) / R): a
// vertex at theta < phi - d keeps X <= x, d = kClearPerSlope / cos phi + kClear radians.
// Constraints:
//   the vertex maths rounds the sine and the product R sin theta, each within 2^-63 R
//   the computed phi is off by its own rounding and the quotient's, <= 2^-52 / cos phi
//   VertexAngles gives the vertex's angle within 2^-50 turns < 2^-47 radians
//   cos phi >= kClearSlope; nearer the extremes no vertex is taken as clear
// Bounds:
//   phi's error            2^-52 / cos phi  <  kClearPerSlope / cos phi = 2^-40 / cos phi
//   the angle's error      2^-47            <  kClear = 2^-44
//   the rest of d, >= 2^-40 / cos phi, and cos(phi - d) >= cos phi give
//   R (sin phi - sin theta) >= 2^-40 R  >  2 x 2^-63 R, the two roundings, so X stays.
// The same holds for Y with acos and sin phi.
EqualRuns::Change EqualRuns::NextChange(VertexPoint value, std::int64_t quarter,
                                        bool alongX) const {
  const std::int64_t q = ((quarter % 4) + 4) % 4;
  double angle = static_cast<double>(quarter - q) / 4 * kTwoPi;
  double ratio;  // the crossing's sine or cosine
  // x = R sin t grows in the first and last quarter; y = R cos t falls in the first two.
  if (alongX) {
    const double x = WrapSub(value.X, maths_.CenterX());
    ratio = ((q == 0 || q == 3) ? x + 0.5 : x - 0.5) * inverseRadius_;
    if (!(std::fabs(ratio) < 1)) return {count_, kInfinity};
    const double a = std::asin(ratio);
    angle += q == 0 ? a : q == 3 ? kTwoPi + a : std::numbers::pi - a;
  } else {
    const double y = WrapSub(value.Y, maths_.CenterRow());
    ratio = (q <= 1 ? y - 0.5 : y + 0.5) * inverseRadius_;
    if (!(std::fabs(ratio) < 1)) return {count_, kInfinity};
    const double c = std::acos(ratio);
    angle += q <= 1 ? c : kTwoPi - c;
  }
  const double slope = std::sqrt(1 - ratio * ratio);  // |d coordinate / d theta| / R there
  const double turn = angle * kTurnsPerRadian;
  const double clearBefore = slope >= kClearSlope
                                 ? turn - (kClearPerSlope / slope + kClear) * kTurnsPerRadian
                                 : -kInfinity;
  const double index = std::ceil((turn - angles_.FirstTurn()) * indicesPerTurn_);
  if (!(index < static_cast<double>(count_))) return {count_, clearBefore};
  return {static_cast<std::int64_t>(std::max(index, 0.0)), clearBefore};
}

bool RunsAreLong(const FastVertices& maths, std::int64_t count) {
  return count >= kLongRunsPerRadius * static_cast<std::int64_t>(maths.Radius()) &&
         count >= kLongRunsLeast;
}

}  // namespace velkotvar
