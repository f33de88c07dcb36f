#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "model/VertexPoint.h"
#include "platform/Canvas.h"
#include "tests/outline/StrokeEverySide.h"

namespace velkotvar {
namespace {

// The outline as the plain sequence of canvas calls: white fill, then every side in turn.
void PlainOutline(platform::Canvas& canvas, const std::vector<VertexPoint>& vertices) {
  canvas.SetBrushColor(0xFFFFFF);
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  canvas.MoveTo(vertices.front().X, vertices.front().Y);
  for (const VertexPoint& vertex : vertices) canvas.LineTo(vertex.X, vertex.Y);
  canvas.LineTo(vertices.front().X, vertices.front().Y);
}

bool SamePixels(const platform::Canvas& a, const platform::Canvas& b) {
  return std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

// Sides far outside the canvas may be left out, but never a pixel, and the pen ends where the
// plain calls leave it. One canvas strokes every outline in turn, with another pen each time:
// clearing only what the one before drew must leave what a white fill leaves.
TEST(SideStroker, PaintsWhatThePlainSidesPaint) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> kind(0, 3), count(1, 40), width(1, 6), near(-20, 70),
      step(-3, 3);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<platform::Color> color(0, 0xFFFFFE);
  platform::Canvas stroked(50, 40);
  for (int trial = 0; trial < 5000; ++trial) {
    std::vector<VertexPoint> vertices(count(random));
    VertexPoint last{near(random), near(random)};
    for (auto& vertex : vertices) {
      switch (kind(random)) {
        case 0:
          vertex = {any(random), any(random)};
          break;
        case 1:
          vertex = {near(random), near(random)};
          break;
        case 2:
          vertex = {last.X + step(random), last.Y + step(random)};
          break;
        default:
          vertex = {near(random) * 1000, near(random)};
          break;
      }
      last = vertex;
    }
    platform::Canvas plain(50, 40);
    const int penWidth = width(random);
    const platform::Color penColor = color(random);
    stroked.SetPenWidth(penWidth);
    plain.SetPenWidth(penWidth);
    stroked.SetPenColor(penColor);
    plain.SetPenColor(penColor);
    StrokeEverySide(stroked, vertices);
    PlainOutline(plain, vertices);
    ASSERT_TRUE(SamePixels(stroked, plain)) << "trial " << trial;
    const VertexPoint next{near(random), near(random)};
    for (auto* canvas : {&stroked, &plain}) {
      canvas->LineTo(next.X, next.Y);
      canvas->LineTo(next.X, next.Y);
    }
    ASSERT_TRUE(SamePixels(stroked, plain)) << "trial " << trial << ", after the outline";
  }
}

}  // namespace
}  // namespace velkotvar
