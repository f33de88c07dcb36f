#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "model/PolygonState.h"
#include "model/Vertices.h"
#include "outline/Outline.h"
#include "platform/Canvas.h"
#include "tests/support/Polygons.h"
#include "tests/support/ProcessMemory.h"

namespace velkotvar {
namespace {

constexpr int kHeight = support::kSurfaceHeight;
constexpr int kWidth = support::kSurfaceWidth;

#if defined(__SANITIZE_ADDRESS__)
constexpr std::int64_t kTicks = 200'000;  // the sanitizers make each tick about five times slower
#else
constexpr std::int64_t kTicks = 1'000'000;  // about three hours of turning at 10 ms a tick
#endif
// Long enough to fill every cache and, under AddressSanitizer, its fake stack for locals.
constexpr std::int64_t kWarmUpTicks = 20'000;

PolygonState Rotating() {
  return support::Polygon(9, 300, 7);  // reaches past the edges, so clipping is exercised too
}

TEST(SoakTest, MillionTicksKeepMemoryFlatAndTheLastOutlineRight) {
  PolygonState state = Rotating();
  platform::Canvas canvas(kWidth, kHeight);
  canvas.SetPenWidth(2);
  const auto tick = [&] {
    ComputeRotatedVertices(state, kHeight);
    StrokeOutline(canvas, state.Vertices);
  };
  for (std::int64_t i = 0; i < kWarmUpTicks; ++i) tick();
  const std::int64_t before = support::ResidentBytes();
  ASSERT_GT(before, 0);
  for (std::int64_t i = kWarmUpTicks; i < kTicks; ++i) tick();
  const std::int64_t after = support::ResidentBytes();
  EXPECT_LE(after - before, 256 * 1024) << before << " -> " << after;
  EXPECT_EQ(state.RotationCount, 1 + kTicks);

  // The last picture equals one painted afresh at the same turn.
  PolygonState fresh = Rotating();
  fresh.RotationCount = kTicks;
  ComputeRotatedVertices(fresh, kHeight);
  platform::Canvas expected(kWidth, kHeight);
  expected.SetPenWidth(2);
  StrokeOutline(expected, fresh.Vertices);
  EXPECT_TRUE(std::equal(canvas.Bits(), canvas.Bits() + kWidth * kHeight, expected.Bits()));
}

}  // namespace
}  // namespace velkotvar
