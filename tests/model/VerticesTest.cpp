#include "model/Vertices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/PolygonState.h"
#include "outline/Outline.h"
#include "platform/Errors.h"
#include "tests/support/Polygons.h"
#include "tests/support/ProcessMemory.h"

namespace velkotvar {

void PrintTo(const VertexPoint& p, std::ostream* os) { *os << '(' << p.X << ", " << p.Y << ')'; }

namespace {

using support::kAreaHeight;
using support::Polygon;
using Points = std::vector<VertexPoint>;

// Every vertex, read through the sequence's iterators.
Points Listed(const VertexSequence& vertices) { return Points(vertices.begin(), vertices.end()); }

struct OutlineCase {
  const char* name;
  std::int32_t sides, radius;
  Points expected;
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class UnrotatedTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(UnrotatedTest, MatchesTheKnownOutline) {
  const auto& c = GetParam();
  auto state = Polygon(c.sides, c.radius);
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), c.expected);
  EXPECT_DOUBLE_EQ(state.AngleStep, 6.283185307179586477 / c.sides);
  EXPECT_EQ(state.RotationCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, UnrotatedTest,
    testing::Values(OutlineCase{"Triangle", 3, 20, {{250, 251}, {267, 221}, {233, 221}}},
                    OutlineCase{"Square", 4, 20, {{250, 251}, {270, 231}, {250, 211}, {230, 231}}},
                    OutlineCase{
                        "Hexagon",
                        6,
                        100,
                        {{250, 331}, {337, 281}, {337, 181}, {250, 131}, {163, 181}, {163, 281}}}));

TEST(ComputeVertices, UsesTheClickedCentre) {
  auto state = Polygon(4, 20);
  SetCenter(state, 100, 81, kAreaHeight);
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{100, 101}, {120, 81}, {100, 61}, {80, 81}}));
}

TEST(ComputeVertices, ResizesToTheSideCountAndKeepsPointsOutsideTheArea) {
  auto state = Polygon(1000, 20);
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(state.Vertices.size(), 1000u);
  state.SideCount = 4;
  state.Radius = 1000;
  SetCenter(state, 0, 0, kAreaHeight);
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{0, 1000}, {1000, 0}, {0, -1000}, {-1000, 0}}));
}

TEST(ComputeVertices, CoordinatesWrapAt32Bits) {
  auto state = Polygon(4, 2147483647);
  state.CenterX = 2147483647;
  state.CenterY = kAreaHeight;  // centre row 0
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(state.Vertices[0], (VertexPoint{2147483647, 2147483647}));
  EXPECT_EQ(state.Vertices[1], (VertexPoint{-2, 0}));  // 2^31-1 + 2^31-1 wraps
  EXPECT_EQ(state.Vertices[3], (VertexPoint{0, 0}));
}

TEST(ComputeRotatedVertices, TurnsOneStepFurtherEachCall) {
  auto state = Polygon(4, 100, 45);
  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{321, 302}, {321, 160}, {179, 160}, {179, 302}}));
  EXPECT_EQ(state.RotationCount, 2);
  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{350, 231}, {250, 131}, {150, 231}, {250, 331}}));
  EXPECT_EQ(state.RotationCount, 3);
}

TEST(ComputeRotatedVertices, OneDegreeStepsOfTheSmallTriangle) {
  auto state = Polygon(3, 20, 1);
  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{250, 251}, {267, 221}, {233, 221}}));
  // The unrotated outline in between neither reads nor moves the counter.
  ComputeVertices(state, kAreaHeight);
  EXPECT_EQ(state.RotationCount, 2);
  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), (Points{{251, 251}, {267, 220}, {232, 222}}));
  EXPECT_EQ(state.RotationCount, 3);
}

TEST(ComputeRotatedVertices, ANewAngleJumpsToNewAngleTimesCount) {
  auto state = Polygon(4, 100, 45);
  state.RotationCount = 2;
  ComputeRotatedVertices(state, kAreaHeight);  // 90 degrees
  const Points quarterTurn = Listed(state.Vertices);
  state.RotationAngle = 30;  // count 3: 90 degrees again
  ComputeRotatedVertices(state, kAreaHeight);
  EXPECT_EQ(Listed(state.Vertices), quarterTurn);
}

// Far past the point where a 32-bit angle x count product wraps, the turn keeps its rhythm:
// 45 degrees a step repeats every 8 steps, as it does at the start.
TEST(ComputeRotatedVertices, KeepsTurningPastThe32BitProduct) {
  auto start = Polygon(4, 100, 45);
  std::vector<Points> cycle;
  for (int step = 0; step < 8; ++step) {
    ComputeRotatedVertices(start, kAreaHeight);
    cycle.push_back(Listed(start.Vertices));
  }
  const std::int64_t wrapCount = 2147483648LL / 45;  // 45 x this count no longer fits in int32
  for (const std::int64_t count :
       std::vector<std::int64_t>{wrapCount - 16, wrapCount - 1, wrapCount, wrapCount + 1,
                                 4294967296LL / 45 + 3, 1000000000000LL}) {
    auto state = Polygon(4, 100, 45);
    state.RotationCount = count;
    ComputeRotatedVertices(state, kAreaHeight);
    EXPECT_EQ(Listed(state.Vertices), cycle[(count - 1) % 8]) << "count " << count;
    EXPECT_EQ(state.RotationCount, count + 1);
  }
}

TEST(ComputeVertices, TooManySidesForA32BitSizeIsARangeError) {
  for (std::int32_t sides : {268435456, 2147483647}) {
    auto state = Polygon(3, 20);
    ComputeRotatedVertices(state, kAreaHeight);
    const Points before = Listed(state.Vertices);
    const double stepBefore = state.AngleStep;
    state.SideCount = sides;
    EXPECT_THROW(ComputeVertices(state, kAreaHeight), platform::RangeError);
    try {
      ComputeRotatedVertices(state, kAreaHeight);
      FAIL() << "no range error";
    } catch (const platform::RangeError& e) {
      EXPECT_STREQ(e.what(), "Range check error");
    }
    EXPECT_EQ(state.RotationCount, 2);
    EXPECT_EQ(Listed(state.Vertices), before);
    EXPECT_EQ(state.AngleStep, stepBefore);
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// Computes and strokes the largest polygon with at most 512 MB: far too little for an array of
// its vertices.
bool TheLargestPolygonFitsIn512Megabytes() {
  const auto ceiling = support::MemoryCeiling::Total(std::int64_t{512} << 20);
  auto state = Polygon(268435455, 200);
  ComputeVertices(state, kAreaHeight);
  const bool computed = state.Vertices.size() == 268435455u &&
                        state.Vertices[0] == VertexPoint{250, 431} &&
                        state.Vertices[268435455 / 4] == VertexPoint{450, 231};
  ComputeRotatedVertices(state, kAreaHeight);
  platform::Canvas canvas(support::kSurfaceWidth, support::kSurfaceHeight);
  StrokeOutline(canvas, state.Vertices);
  const bool drawn = state.RotationCount == 2 && canvas.Pixel(450, 231) == 0x000000;
  return computed && drawn && ceiling.Kept();
}

#if GTEST_HAS_DEATH_TEST
// In a child process, whose address space the ceiling caps.
TEST(ComputeVerticesDeathTest, TheLargestPolygonNeedsNoMemoryForItsVertices) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(TheLargestPolygonFitsIn512Megabytes() ? 0 : 1), testing::ExitedWithCode(0),
              "");
}
#else
// No child processes in WebAssembly; its memory, which only grows, is its peak afterwards.
TEST(ComputeVertices, TheLargestPolygonNeedsNoMemoryForItsVertices) {
  EXPECT_TRUE(TheLargestPolygonFitsIn512Megabytes());
}
#endif
#endif

}  // namespace
}  // namespace velkotvar
