// The outline stroked from the visible runs of vertices against every side stroked in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "model/ExactVertex.h"
#include "model/VertexSequence.h"
#include "outline/Outline.h"
#include "outline/VisibleOutline.h"
#include "platform/Canvas.h"
#include "tests/outline/StrokeEverySide.h"
#include "tests/support/Polygons.h"

namespace velkotvar {
namespace {

constexpr int kWidth = support::kSurfaceWidth, kHeight = support::kSurfaceHeight;

// A polygon on the drawing surface, its centre in rows from the top, and the pen that strokes it.
struct StrokedPolygon {
  std::int32_t sides, radius;
  std::int32_t centerX, centerRow;
  std::int32_t angle = 1;
  std::int64_t count = 0;  // 0: unrotated
  int pen = 1;
};

void PrintTo(const StrokedPolygon& p, std::ostream* os) {
  *os << "N " << p.sides << ", radius " << p.radius << ", centre (" << p.centerX << ", "
      << p.centerRow << "), " << p.angle << " degrees x " << p.count << ", pen " << p.pen;
}

VertexSequence Sequence(const StrokedPolygon& p) {
  return VertexSequence(p.sides, ExactAngleStep(p.sides),
                        p.count == 0 ? 0.0 : ExactRotationOffset(p.angle, p.count), p.radius,
                        p.centerX, p.centerRow);
}

platform::Canvas PenCanvas(int pen) {
  platform::Canvas canvas(kWidth, kHeight);
  canvas.SetPenWidth(pen);
  canvas.SetPenColor(0x2040A0);
  return canvas;
}

// Strokes the polygon both ways and compares every pixel and where the pen ends.
testing::AssertionResult StrokesAlike(const StrokedPolygon& p) {
  const VertexSequence sequence = Sequence(p);
  std::vector<VertexPoint> all(sequence.size());
  sequence.Maths().Compute(all, 0);
  platform::Canvas visible = PenCanvas(p.pen), every = PenCanvas(p.pen);
  StrokeOutline(visible, sequence);
  StrokeEverySide(every, all);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const platform::Color got = visible.Pixel(x, y), want = every.Pixel(x, y);
      if (got != want) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                           << got << ", every side gives " << want;
      }
    }
  }
  for (auto* canvas : {&visible, &every}) canvas->LineTo(kWidth / 2, kHeight / 2);
  if (!std::equal(visible.Bits(), visible.Bits() + kWidth * kHeight, every.Bits())) {
    return testing::AssertionFailure() << "the pen ends elsewhere";
  }
  return testing::AssertionSuccess();
}

class VisibleOutlineTest : public testing::TestWithParam<StrokedPolygon> {};

TEST_P(VisibleOutlineTest, PaintsWhatEverySidePaints) { EXPECT_TRUE(StrokesAlike(GetParam())); }

INSTANTIATE_TEST_SUITE_P(
    Polygons, VisibleOutlineTest,
    testing::ValuesIn(std::vector<StrokedPolygon>{
        // Small counts: every side drawn.
        {3, 20, 250, 231},
        {6, 100, 250, 231, 1, 1, 6},
        // Whole circles inside the surface, in long runs.
        {10000000, 200, 250, 231, 1, 1, 1},
        {10000000, 200, 250, 231, 7, 12345, 6},
        {1000000, 20, 30, 450, 1, 3, 4},
        {65536, 230, 244, 240, 1, 0, 2},
        // Clipped by the surface's edges, and wholly outside it.
        {5000000, 300, 0, 0, 1, 5, 1},
        {5000000, 300, 488, 480, 13, 77, 5},
        {5000000, 1000, -990, 240, 1, 2, 3},
        {2000000, 100, -200, -200, 1, 1, 6},
        // A huge radius: only a short arc crosses the surface, or none.
        {10000000, 2000000000, 250, 2000000240, 1, 1, 1},
        {10000000, 2000000000, -1999999800, 231, 90, 4, 6},
        {10000000, 2000000000, 250, 231, 1, 1, 1},
        {1000, 2000000000, 250, 2000000240, 1, 1, 3},
        // Coordinates that wrap at 32 bits draw sides right across the surface.
        {10000000, 2147483647, 250, 231, 1, 1, 1},
        {1000000, 2147483647, 100, 400, 45, 3, 6},
        {4096, 2147483600, 250, 231, 1, 0, 2},
        // Ties: R sin 30 degrees a half-integer, vertices exactly there.
        {1200000, 21, 250, 231, 1, 0, 1},
        {1200000, 201, 250, 231, 30, 1, 2},
        {12000000, 2001, 250, 2240, 1, 0, 1},
        // Long rotations, where the angle's own rounding is coarse.
        {3000000, 200, 250, 231, 359, 4000000000000000000, 1},
        {3000000, 150, 250, 231, 360, 123456789012345, 5}}));

// Where the whole circle is near the surface, the visit is every vertex in order, each repeat
// left out, and vertex 0 again: no vertex skipped that starts a new run, however close to a
// pixel's edge it lies. Pixels alone could miss that, as a skipped vertex often lies on the line
// its neighbours draw.
TEST(VisibleOutline, VisitsEveryChangeOfAWholeCircle) {
  const StrokedPolygon polygons[] = {
      {1200000, 21, 250, 231},
      {1200000, 201, 250, 231, 30, 1},
      {2400000, 199, 250, 231, 90, 3},
      {3600000, 101, 240, 240, 45, 7},
      {1000000, 20, 100, 100, 1, 1},
      {5000000, 200, 250, 231, 359, 999999937},
      {4000000, 150, 250, 231, 360, 123456789012345},
      // So long a rotation that the angles' own rounding leaves steps of 2^-6 radians.
      {3000000, 200, 250, 231, 359, 4000000000000000000}};
  for (const StrokedPolygon& p : polygons) {
    const VertexSequence sequence = Sequence(p);
    std::vector<VertexPoint> all(sequence.size());
    sequence.Maths().Compute(all, 0);
    std::vector<VertexPoint> expected;
    for (const VertexPoint& v : all) {
      if (expected.empty() || !(expected.back() == v)) expected.push_back(v);
    }
    if (!(expected.back() == all.front())) expected.push_back(all.front());
    std::vector<VertexPoint> visited;
    int polylines = 0;
    VisitVisibleOutline(sequence, {kWidth, kHeight, 0},
                        [&](std::span<const VertexPoint> points, bool continues) {
                          if (!continues) ++polylines;
                          visited.insert(visited.end(), points.begin(), points.end());
                        });
    EXPECT_EQ(polylines, 1) << testing::PrintToString(p);
    ASSERT_EQ(visited.size(), expected.size()) << testing::PrintToString(p);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      ASSERT_TRUE(visited[k] == expected[k]) << testing::PrintToString(p) << ": point " << k;
    }
  }
}

// Random polygons across the sizes where the runs, the skipped sides and plain drawing meet.
TEST(VisibleOutline, RandomPolygonsPaintWhatEverySidePaints) {
  std::mt19937_64 random(20261215);
  const auto logUniform = [&](double low, double high) {
    return std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(random));
  };
  const auto integer = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int round = 0; round < 120; ++round) {
    StrokedPolygon p{};
    p.sides = static_cast<std::int32_t>(logUniform(3, 3e6));
    // Every other round a small circle, whose long runs of equal vertices are skipped.
    p.radius = static_cast<std::int32_t>(logUniform(20, round % 2 == 0 ? 2000 : 2147483647));
    switch (integer(0, 3)) {
      case 0:  // on the surface
        p.centerX = static_cast<std::int32_t>(integer(0, kWidth - 1));
        p.centerRow = static_cast<std::int32_t>(integer(0, kHeight - 1));
        break;
      case 1:  // near it
        p.centerX = static_cast<std::int32_t>(integer(-1500, 2000));
        p.centerRow = static_cast<std::int32_t>(integer(-1500, 2000));
        break;
      case 2: {  // so that the circle passes through it
        const double t = std::uniform_real_distribution<double>(0, 6.283185307179586)(random);
        p.centerX = static_cast<std::int32_t>(std::clamp(
            static_cast<double>(integer(0, kWidth - 1)) - p.radius * std::sin(t), -2e9, 2e9));
        p.centerRow = static_cast<std::int32_t>(std::clamp(
            static_cast<double>(integer(0, kHeight - 1)) - p.radius * std::cos(t), -2e9, 2e9));
        break;
      }
      default:  // anywhere
        p.centerX = static_cast<std::int32_t>(integer(-2147483647 - 1, 2147483647));
        p.centerRow = static_cast<std::int32_t>(integer(-2147483647 - 1, 2147483647));
        break;
    }
    p.angle = static_cast<std::int32_t>(integer(1, 360));
    p.count = integer(0, 2) == 0 ? 0 : static_cast<std::int64_t>(logUniform(1, 9e18));
    p.pen = static_cast<int>(integer(1, 6));
    ASSERT_TRUE(StrokesAlike(p)) << "round " << round << ": " << testing::PrintToString(p);
  }
}

}  // namespace
}  // namespace velkotvar
