// The fast vertex maths against the exact computation, vertex by vertex.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Configurations.h"
#include "NearTies.h"
#include "VertexOracle.h"
#include "model/ExactVertex.h"
#include "model/FastVertices.h"
#include "model/PolygonState.h"
#include "model/Vertices.h"
#include "model/Wrap.h"

namespace velkotvar {
namespace {

using Points = std::vector<VertexPoint>;

// What the vertex maths is given: the angle step and rotation offset as the model rounds them,
// the centre in rows from the top.
struct VertexArguments {
  std::int32_t sides;
  double step;
  double offset;
  std::int32_t radius;
  std::int32_t centerX = 250;
  std::int32_t centerRow = 231;
};

// Vertices first .. first + count - 1.
Points ExactVertices(const VertexArguments& p, std::int32_t first, std::int32_t count) {
  Points points(static_cast<std::size_t>(count));
  for (std::int32_t k = 0; k < count; ++k) {
    const VertexPoint v = ExactVertex(first + k, p.step, p.offset, p.radius);
    points[k] = {WrapAdd(v.X, p.centerX), WrapAdd(v.Y, p.centerRow)};
  }
  return points;
}

Points ExactVertices(const VertexArguments& p) { return ExactVertices(p, 0, p.sides); }

// `actual`: a vector filled in blocks, or a sequence read vertex by vertex.
template <typename Vertices>
testing::AssertionResult SameVertices(const Vertices& actual, const Points& expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " vertices, not " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const VertexPoint a = actual[i];
    if (a.X != expected[i].X || a.Y != expected[i].Y) {
      return testing::AssertionFailure()
             << "vertex " << i << " is (" << a.X << ", " << a.Y
             << "), the exact computation gives (" << expected[i].X << ", " << expected[i].Y << ")";
    }
  }
  return testing::AssertionSuccess();
}

struct FastResult {
  Points points;
  std::size_t fallbacks;
};

FastResult PlaceFast(const VertexArguments& p) {
  Points points(static_cast<std::size_t>(p.sides));
  const std::size_t fallbacks =
      FastVertices(p.step, p.offset, p.radius, p.centerX, p.centerRow).Compute(points, 0);
  return {points, fallbacks};
}

VertexArguments Rotated(std::int32_t sides, std::int32_t radius, std::int32_t angle,
                        std::int64_t count) {
  return {sides, ExactAngleStep(sides), ExactRotationOffset(angle, count), radius};
}

// The least distance of a product from a half-integer among the vertices of a polygon.
double NearestTie(const VertexArguments& p) {
  double nearest = 1;
  for (std::int32_t i = 0; i < p.sides; ++i) {
    nearest = std::min(nearest, oracle::TieDistance(i, p.step, p.offset, p.radius));
  }
  return nearest;
}

// The fixed configurations and two more: a small circle of many sides, and a centre on the
// bitmap's top-left corner (y 481 is row 0).
std::vector<Configuration> ApiConfigurations() {
  std::vector<Configuration> configurations = FixedConfigurations();
  configurations.push_back({"MillionSidesSmallRadius", 1000000, 200, 1, 1});
  configurations.push_back(
      {"OffsetCrossing64RadiansAtTheCorner", 1000, 2000000000, 1, 3667, 0, 481});
  return configurations;
}

class PublicApiTest : public testing::TestWithParam<Configuration> {};

TEST_P(PublicApiTest, RotatedAndUnrotatedOutlinesMatchTheExactComputation) {
  const auto& c = GetParam();
  constexpr std::int32_t kAreaHeight = 481;
  PolygonState state = StateOf(c);
  VertexArguments expected = Rotated(c.sides, c.radius, c.angle, c.count);
  expected.centerX = c.centerX;
  expected.centerRow = WrapSub(kAreaHeight, c.centerY);

  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_TRUE(SameVertices(state.Vertices, ExactVertices(expected)));
  ComputeVertices(state, kAreaHeight);
  expected.offset = 0;
  EXPECT_TRUE(SameVertices(state.Vertices, ExactVertices(expected)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PublicApiTest, testing::ValuesIn(ApiConfigurations()),
                         [](const testing::TestParamInfo<Configuration>& test) {
                           return std::string(test.param.name);
                         });

TEST(VertexExactness, RandomPolygonsMatchAndRarelyFallBack) {
  std::mt19937_64 random(20240611);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::size_t vertexCount = 0;
  std::size_t fallbacks = 0;
  for (int round = 0; round < 400; ++round) {
    const auto sides = static_cast<std::int32_t>(std::exp(uniform(std::log(3.0), std::log(3e4))));
    // 21.487 lies just below ln(2^31 - 1).
    const auto radius = static_cast<std::int32_t>(std::exp(uniform(std::log(20.0), 21.487)));
    const std::int64_t counts[] = {static_cast<std::int64_t>(uniform(0, 100)),
                                   static_cast<std::int64_t>(uniform(0, 1e12)),
                                   static_cast<std::int64_t>(random())};
    const auto angle = static_cast<std::int32_t>(uniform(1, 361));
    VertexArguments polygon = Rotated(sides, radius, angle, counts[round % 3]);
    polygon.centerX = static_cast<std::int32_t>(random());
    polygon.centerRow = static_cast<std::int32_t>(random());
    const FastResult fast = PlaceFast(polygon);
    ASSERT_TRUE(SameVertices(fast.points, ExactVertices(polygon)))
        << sides << " sides, radius " << radius << ", offset " << polygon.offset;
    vertexCount += static_cast<std::size_t>(sides);
    fallbacks += fast.fallbacks;
  }
  EXPECT_LT(fallbacks * 10000, vertexCount);
}

TEST(VertexExactness, AMillionVerticesAtTwoBillionPixelsRarelyFallBack) {
  const VertexArguments polygon = Rotated(1000000, 2000000000, 1, 1000000000000);
  const FastResult fast = PlaceFast(polygon);
  EXPECT_TRUE(SameVertices(fast.points, ExactVertices(polygon)));
  EXPECT_LT(fast.fallbacks * 1000, fast.points.size());
}

// Blocks placed from awkward first indices, of sizes that are no multiple of the lanes or of a
// block, with offsets where theta crosses 2^17, 2^40 or zero, lies just below 2^57, or is that
// of a long rotation.
TEST(VertexExactness, BlocksFromAnyFirstIndexMatch) {
  struct Offset {
    double offset;
    double crossing;  // the angle from the offset to a power of two or zero, if theta gets there
  };
  const Offset offsets[] = {{0x1p17 - 3, 3},
                            {-0x1p40 - 3, 3},
                            {-2, 2},
                            {0x1p57 - 16, 0},
                            {ExactRotationOffset(7, 999999999999), 0}};
  const std::int32_t sizes[] = {1, 7, 61, 67, 130, 9, 200};
  const std::int32_t radii[] = {200, 1234567, -2147483647 - 1};
  std::size_t n = 0;
  for (const std::int32_t sides : {1000, 65521, 999983}) {
    for (const Offset& o : offsets) {
      VertexArguments polygon{sides, ExactAngleStep(sides), o.offset, radii[n % 3]};
      std::vector<std::pair<std::int32_t, std::int32_t>> runs;  // first vertex, count
      for (std::int32_t k = 2; (std::int32_t{1} << k) - 3 < sides; ++k) {
        const std::int32_t first = (std::int32_t{1} << k) - 3;
        runs.emplace_back(first, std::min(sizes[n++ % std::size(sizes)], sides - first));
      }
      if (o.crossing != 0) {
        runs.emplace_back(static_cast<std::int32_t>(o.crossing / polygon.step) - 70, 141);
      }
      const FastVertices maths(polygon.step, polygon.offset, polygon.radius, polygon.centerX,
                               polygon.centerRow);
      for (const auto& [first, count] : runs) {
        Points points(static_cast<std::size_t>(count));
        maths.Compute(points, first);
        EXPECT_TRUE(SameVertices(points, ExactVertices(polygon, first, count)))
            << sides << " sides, offset " << polygon.offset << ", from vertex " << first;
      }
    }
  }
}

// Angles at whole multiples of 30 degrees with an odd radius put sin or cos x radius a hair
// from a half-integer, on a side that only the exact computation knows.
struct TieCase {
  std::int32_t sides, radius, angle;
  std::int64_t count;
};

void PrintTo(const TieCase& c, std::ostream* os) {
  *os << c.sides << " sides, radius " << c.radius << ", " << c.angle << " x " << c.count;
}

class ThirtyDegreeTieTest : public testing::TestWithParam<TieCase> {};

TEST_P(ThirtyDegreeTieTest, TakesTheExactPath) {
  const auto& c = GetParam();
  const VertexArguments polygon = Rotated(c.sides, c.radius, c.angle, c.count);
  ASSERT_LT(NearestTie(polygon), 1e-9);
  const FastResult fast = PlaceFast(polygon);
  EXPECT_TRUE(SameVertices(fast.points, ExactVertices(polygon)));
  EXPECT_GE(fast.fallbacks, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThirtyDegreeTieTest,
                         testing::Values(TieCase{3, 21, 1, 0}, TieCase{6, 999, 30, 1},
                                         TieCase{12, 123457, 1, 0}, TieCase{24, 1000001, 90, 3},
                                         TieCase{360, 1048575, 1, 0}, TieCase{3600, 333333, 30, 11},
                                         TieCase{12, 4095, 360, 5}));

TEST(VertexExactness, SearchedNearTiesTakeTheExactPath) {
  std::mt19937_64 random(7);
  int found = 0;
  while (found < 40) {
    const auto sides = static_cast<std::int32_t>(3 + random() % 5000);
    const auto vertex = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(sides));
    const auto angle = static_cast<std::int32_t>(1 + random() % 360);
    const auto count = static_cast<std::int64_t>(random() % 1000000000000);
    VertexArguments polygon = Rotated(sides, 0, angle, count);
    const auto value = oracle::SineOrCosine(vertex, polygon.step, polygon.offset, found % 2 != 0);
    const auto radius = NearTieRadius(value.units);
    if (!radius) continue;
    polygon.radius = *radius;
    ASSERT_LT(oracle::TieDistance(vertex, polygon.step, polygon.offset, *radius), 1e-9)
        << "radius " << *radius;
    const FastResult fast = PlaceFast(polygon);
    EXPECT_TRUE(SameVertices(fast.points, ExactVertices(polygon)))
        << sides << " sides, radius " << *radius << ", offset " << polygon.offset;
    EXPECT_GE(fast.fallbacks, 1u) << sides << " sides, radius " << *radius;
    ++found;
  }
}

}  // namespace
}  // namespace velkotvar
