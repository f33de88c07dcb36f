#include "outline/VisibleOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/Wrap.h"

// Why skipping is exact
//
// Every pen stroke paints the pixels of its own side and nothing else; all sides share one colour,
// so the picture is the union of the sides' pixels, in any order. Two kinds of sides can go:
//
// 1. Repeats. A side from a vertex to an equal one paints at most the end disk that the side
//    before or after it paints too (every vertex is an end of some side). So a run of equal
//    vertices is drawn as its first one, and one lone point as a line to itself.
//
// 2. Far sides. Let L bound the length of every side. A pixel a side paints lies within Reach of
//    a point of the side, hence within L + Reach of each of its ends: a side with an end further
//    than that from the viewport paints nothing in it. Only vertices within that margin ("near")
//    matter, and of those only runs of consecutive ones.
//
// Near vertices are found from angles. Vertex i is the rounded point (R sin t, R cos t) about the
// centre, t = theta_i its exact angle, so the exact point lies within half a pixel of the vertex;
// all t of near vertices lie on the arcs of the circle of radius R inside the margin box widened
// by a pixel. Those arcs come from arcsine and arccosine at the box's edges, widened by 1e-8
// turns, far more than their rounding (at most 1.5e-8 radians at a tangent); an arc that dips
// into the box by less than half a pixel holds no near vertex and may be missed. The index
// ranges come from the vertices' own angles theta_i (FastVertices::TurnsSinceFirst, within
// 2^-50 turns), which never decrease with i, by bisection.
//
// Coordinates wrap at 32 bits. While |centre| < 2^30 a wrapped vertex lies beyond -2^30, far from
// the viewport, and so is every side between two vertices wrapped alike; only the sides where a
// coordinate starts or stops wrapping span the whole range. Their ends are added to the near
// vertices, from the angles where R sin t or R cos t crosses the wrapping edge. Adding vertices is
// always safe: every side drawn between consecutive vertices is a side of the outline.
//
// Runs of equal vertices are found without visiting them. Within a quarter turn, sin t and cos t
// are both monotonic; the exact vertex maths rounds monotonically at every step, and theta_i never
// decreases, so both coordinates are monotonic in i there: the vertices equal to vertex i form one
// block of indices, which bisection finds. The next change of a coordinate is predicted from the
// arcsine or arccosine of its next half-integer and then confirmed by computing the two vertices
// on either side of it; a wrong guess only costs a bisection. The vertex before the guess is not
// computed when a bound on its angle lies clearly short of both crossings (NextChange says how
// clear is clear). The quarter turns are split at the
// angles as computed, within 2^-50 turns of the true ones: an index put on the wrong side lies
// within 2^-48 radians of a multiple of pi / 2, where one coordinate sits at +-R exactly (it
// leaves it only about 1 / sqrt(2R) radians away) and the other is monotonic across the boundary,
// so both stay monotonic in the piece.
namespace velkotvar {
namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double TurnsPerRadian = 1 / TwoPi;
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double ArcMargin = 1e-8;  // turns
constexpr std::int64_t WrapSafeCenter = std::int64_t{1} << 30;

struct IndexRange {
  std::int64_t first, last;  // inclusive
};

// Hands points to the visitor in batches and drops a point equal to the one before.
class PolylineSink {
 public:
  explicit PolylineSink(const PolylineVisitor& visit) : visit_(visit) {}

  void Start(VertexPoint point) {
    Flush();
    continues_ = false;
    buffer_[size_++] = point;
    last_ = point;
  }
  void Add(VertexPoint point) {
    if (point == last_) return;
    if (size_ == buffer_.size()) Flush();
    buffer_[size_++] = point;
    last_ = point;
  }
  // Points that rarely repeat, handed on as they are.
  void Pass(std::span<const VertexPoint> points) {
    Flush();
    visit_(points, continues_);
    continues_ = true;
    last_ = points.back();
  }
  void Flush() {
    if (size_ == 0) return;
    visit_(std::span<const VertexPoint>(buffer_.data(), size_), continues_);
    continues_ = true;
    size_ = 0;
  }

 private:
  const PolylineVisitor& visit_;
  std::array<VertexPoint, 1024> buffer_;
  std::size_t size_ = 0;
  bool continues_ = false;
  VertexPoint last_{};
};

class OutlineWalker {
 public:
  OutlineWalker(const VertexSequence& vertices, PolylineSink& sink)
      : maths_(vertices.Maths()),
        count_(static_cast<std::int64_t>(vertices.size())),
        sink_(sink),
        inverseRadius_(1.0 / maths_.Radius()),
        indicesPerTurn_(TwoPi / maths_.AngleStep()),
        turnsPerIndex_(maths_.AngleStep() * TurnsPerRadian),
        turnSlack_(0x1p-48 + 0x1p-62 * (std::fabs(maths_.Offset()) + 8) * TurnsPerRadian),
        firstTurn_(maths_.FirstTurn()) {}

  // Every vertex of [first, last], one by one; repeats are left to the canvas, which skips them
  // cheaply.
  void Dense(std::int64_t first, std::int64_t last) {
    std::array<VertexPoint, 1024> chunk;
    for (std::int64_t start = first; start <= last;) {
      const auto size =
          static_cast<std::size_t>(std::min<std::int64_t>(chunk.size(), last - start + 1));
      maths_.Compute(std::span<VertexPoint>(chunk.data(), size), static_cast<std::int32_t>(start));
      sink_.Pass(std::span<const VertexPoint>(chunk.data(), size));
      start += static_cast<std::int64_t>(size);
    }
  }

  // The same, run by run, quarter turn by quarter turn.
  void Runs(std::int64_t first, std::int64_t last) {
    for (std::int64_t i = first; i <= last;) {
      const double quarter = std::floor(4 * Turn(i));
      const std::int64_t next = FirstFrom((quarter + 1) / 4, i + 1, last + 1);
      RunsInQuarter(i, next - 1, static_cast<std::int64_t>(quarter));
      i = next;
    }
  }

  // The first index in [low, high) whose angle is at least `turn`, or high.
  std::int64_t FirstFrom(double turn, std::int64_t low, std::int64_t high) const {
    while (low < high) {
      const std::int64_t middle = low + (high - low) / 2;
      if (Turn(middle) >= turn) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }

  // At least vertex i's angle in turns, without its roundings: the step's turns are within 2^-52
  // of turnsPerIndex_, and theta_i - (i x step + offset) is within 2^-63 (|offset| + 8) radians.
  double TurnAtMost(std::int64_t i) const {
    return firstTurn_ + static_cast<double>(i) * turnsPerIndex_ + turnSlack_;
  }

  // Vertex i's angle in turns, unwrapped from vertex 0's in [0, 1).
  double Turn(std::int64_t i) const {
    return firstTurn_ + maths_.TurnsSinceFirst(static_cast<std::int32_t>(i));
  }

 private:
  VertexPoint At(std::int64_t i) const { return maths_.At(static_cast<std::int32_t>(i)); }

  // Both coordinates are monotonic in [first, last]. A coordinate's next change is predicted
  // again only once it has changed.
  void RunsInQuarter(std::int64_t first, std::int64_t last, std::int64_t quarter) {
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
        const double turn = TurnAtMost(guess - 1);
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
  std::int64_t Gallop(std::int64_t equal, std::int64_t last, VertexPoint value) const {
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
  std::int64_t Bisect(std::int64_t equal, std::int64_t differs, VertexPoint value) const {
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

  struct Change {
    std::int64_t index;  // where the coordinate is expected to change first
    double clearBefore;  // a vertex whose angle in turns lies below this has not changed yet
  };

  // Where the X (or Y) coordinate next passes a half-integer.
  //
  // clearBefore is certain. Take X growing, at x, and its crossing phi = asin((x + 1/2) / R):
  // a vertex at theta < phi - d keeps X <= x when R sin theta falls short of x + 1/2 by more than
  // the roundings of the sine and the product (2^-63 R each), which holds when
  // d cos(phi - d) > 2^-61. The computed phi is off by its own rounding and that of the quotient,
  // at most 2^-52 / cos phi, and the vertex's angle in turns by 2^-50 turns. With cos phi at
  // least 2^-10, the margin 2^-40 / cos phi + 2^-44 radians covers all of them many times over;
  // nearer the extremes no vertex is taken as clear. The same holds for Y with acos and sin phi.
  Change NextChange(VertexPoint value, std::int64_t quarter, bool alongX) const {
    const std::int64_t q = ((quarter % 4) + 4) % 4;
    double angle = static_cast<double>(quarter - q) / 4 * TwoPi;
    double ratio;  // the crossing's sine or cosine
    // x = R sin t grows in the first and last quarter; y = R cos t falls in the first two.
    if (alongX) {
      const double x = WrapSub(value.X, maths_.CenterX());
      ratio = ((q == 0 || q == 3) ? x + 0.5 : x - 0.5) * inverseRadius_;
      if (!(std::fabs(ratio) < 1)) return {count_, Infinity};
      const double a = std::asin(ratio);
      angle += q == 0 ? a : q == 3 ? TwoPi + a : Pi - a;
    } else {
      const double y = WrapSub(value.Y, maths_.CenterRow());
      ratio = (q <= 1 ? y - 0.5 : y + 0.5) * inverseRadius_;
      if (!(std::fabs(ratio) < 1)) return {count_, Infinity};
      const double c = std::acos(ratio);
      angle += q <= 1 ? c : TwoPi - c;
    }
    const double slope = std::sqrt(1 - ratio * ratio);  // |d coordinate / d theta| / R there
    const double turn = angle * TurnsPerRadian;
    const double clearBefore =
        slope >= 0x1p-10 ? turn - (0x1p-40 / slope + 0x1p-44) * TurnsPerRadian : -Infinity;
    const double index = std::ceil((turn - firstTurn_) * indicesPerTurn_);
    if (!(index < static_cast<double>(count_))) return {count_, clearBefore};
    return {static_cast<std::int64_t>(std::max(index, 0.0)), clearBefore};
  }

  const FastVertices& maths_;
  std::int64_t count_;
  PolylineSink& sink_;
  // Products where quotients would be slower; the predictions need no last bit.
  double inverseRadius_;
  double indicesPerTurn_;
  double turnsPerIndex_;
  double turnSlack_;
  double firstTurn_;
};

// The arcs, in turns, where (R sin t, R cos t) lies in [left, right] x [top, bottom], widened.
std::vector<std::array<double, 2>> ArcsInBox(double radius, double left, double right, double top,
                                             double bottom) {
  std::vector<double> cuts;
  for (const double edge : {left, right}) {
    if (std::fabs(edge) < radius) {
      const double a = std::asin(edge / radius) / TwoPi;
      cuts.push_back(a < 0 ? a + 1 : a);
      cuts.push_back(0.5 - a);
    }
  }
  for (const double edge : {top, bottom}) {
    if (std::fabs(edge) < radius) {
      const double c = std::acos(edge / radius) / TwoPi;
      cuts.push_back(c);
      cuts.push_back(1 - c);
    }
  }
  const auto inside = [&](double turn) {
    const double x = radius * std::sin(turn * TwoPi), y = radius * std::cos(turn * TwoPi);
    return x >= left && x <= right && y >= top && y <= bottom;
  };
  if (cuts.empty()) {
    if (inside(0)) return {{-ArcMargin, 1 + ArcMargin}};
    return {};
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::array<double, 2>> arcs;
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const double from = cuts[k];
    const double to = k + 1 < cuts.size() ? cuts[k + 1] : cuts.front() + 1;
    if (inside((from + to) / 2)) arcs.push_back({from - ArcMargin, to + ArcMargin});
  }
  return arcs;
}

// The arcs, in turns, around the angles where R sin t (or R cos t) crosses `level`.
void AddCrossings(double radius, double level, bool sine, std::vector<std::array<double, 2>>& arcs) {
  if (!(std::fabs(level) < radius)) return;
  const double angle = (sine ? std::asin(level / radius) : std::acos(level / radius)) / TwoPi;
  for (const double turn : sine ? std::array{angle, 0.5 - angle} : std::array{angle, -angle}) {
    arcs.push_back({turn - ArcMargin, turn + ArcMargin});
  }
}

// The index ranges, sorted and apart, that hold every vertex a visible side can end at.
std::vector<IndexRange> NearRanges(const OutlineWalker& walker, const FastVertices& maths,
                                   std::int64_t count, const Viewport& viewport) {
  const double radius = maths.Radius();
  const double cx = maths.CenterX(), cy = maths.CenterRow();
  // A side turns by at most a step and the two angles' roundings, each within 2^-64 of
  // |theta| < |offset| + 8; its chord is shorter than its arc, and rounding adds a pixel.
  const double turnOfSide = maths.AngleStep() + 0x1p-62 * (std::fabs(maths.Offset()) + 8);
  const double side = radius * turnOfSide + 2;
  const double margin = side + viewport.Reach + 2 + 1;  // and the exact point's half pixel
  std::vector<std::array<double, 2>> arcs =
      ArcsInBox(radius, -margin - cx, viewport.Width - 1 + margin - cx, -margin - cy,
                viewport.Height - 1 + margin - cy);
  const double wrapAt = 0x1p31 - 0.5;
  AddCrossings(radius, wrapAt - cx, true, arcs);
  AddCrossings(radius, -wrapAt - 1 - cx, true, arcs);
  AddCrossings(radius, wrapAt - cy, false, arcs);
  AddCrossings(radius, -wrapAt - 1 - cy, false, arcs);

  if (arcs.size() == 1 && arcs.front()[1] - arcs.front()[0] > 1) return {{0, count - 1}};
  // Each arc's vertices and one more on either side: with none inside, the side across it.
  // Vertices 0 and N - 1 always count, so the closing side is drawn whenever both ends are near.
  std::vector<IndexRange> ranges{{0, 0}, {count - 1, count - 1}};
  const double span = walker.Turn(count - 1) + ArcMargin;
  for (const auto& arc : arcs) {
    for (double shift = std::floor(walker.Turn(0) - arc[1]); arc[0] + shift <= span; ++shift) {
      const std::int64_t first = walker.FirstFrom(arc[0] + shift, 0, count);
      const std::int64_t after =
          walker.FirstFrom(std::nextafter(arc[1] + shift, INFINITY), first, count);
      ranges.push_back({std::max<std::int64_t>(first - 1, 0), std::min(after, count - 1)});
    }
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const IndexRange& a, const IndexRange& b) { return a.first < b.first; });
  std::vector<IndexRange> merged;
  for (const IndexRange& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().last + 1) {
      merged.back().last = std::max(merged.back().last, range.last);
    } else {
      merged.push_back(range);
    }
  }
  return merged;
}

// Run by run where runs are long: N well above the 8R or so changes of a coordinate in a turn.
bool LongRuns(const FastVertices& maths, std::int64_t count) {
  return count >= 32 * static_cast<std::int64_t>(maths.Radius()) && count >= 4096;
}

}  // namespace

void VisitVisibleOutline(const VertexSequence& vertices, const Viewport& viewport,
                         const PolylineVisitor& visit) {
  if (vertices.empty()) return;
  const FastVertices& maths = vertices.Maths();
  const auto count = static_cast<std::int64_t>(vertices.size());
  PolylineSink sink(visit);
  OutlineWalker walker(vertices, sink);
  const bool skippable = count > 64 && maths.DoublePathHolds(static_cast<std::int32_t>(count)) &&
                         maths.Radius() >= 1 &&
                         std::abs(std::int64_t{maths.CenterX()}) < WrapSafeCenter &&
                         std::abs(std::int64_t{maths.CenterRow()}) < WrapSafeCenter;
  if (!skippable) {
    sink.Start(vertices[0]);
    walker.Dense(1, count - 1);
    sink.Add(vertices[0]);
    sink.Flush();
    return;
  }
  const bool runs = LongRuns(maths, count);
  const auto walk = [&](std::int64_t first, std::int64_t last) {
    if (runs && last - first >= 64) {
      walker.Runs(first, last);
    } else {
      walker.Dense(first, last);
    }
  };
  const std::vector<IndexRange> ranges = NearRanges(walker, maths, count, viewport);
  if (ranges.size() == 1 && ranges.front().first == 0 && ranges.front().last == count - 1) {
    sink.Start(vertices[0]);
    walk(1, count - 1);
    sink.Add(vertices[0]);
  } else {
    // A range through the last vertex goes on, by the closing side, into one from vertex 0.
    const bool closes = ranges.front().first == 0 && ranges.back().last == count - 1;
    for (std::size_t k = closes ? 1 : 0; k < ranges.size(); ++k) {
      sink.Start(vertices[ranges[k].first]);
      walk(ranges[k].first + 1, ranges[k].last);
    }
    if (closes) {
      sink.Add(vertices[0]);
      walk(1, ranges.front().last);
    }
  }
  sink.Flush();
}

}  // namespace velkotvar
