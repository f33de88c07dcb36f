#include "outline/VisibleOutline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "outline/EqualRuns.h"
#include "outline/NearVertices.h"
#include "outline/PolylineSink.h"
#include "outline/VertexAngles.h"

// Why skipping is exact
//
// Every pen stroke paints the pixels of its own side and nothing else; all sides share one colour,
// so the picture is the union of the sides' pixels, in any order. Two kinds of sides can go:
//
// 1. Repeats. A side from a vertex to an equal one paints at most the end disk that the side
//    before or after it paints too (every vertex is an end of some side). So a run of equal
//    vertices is drawn as its first one (EqualRuns.cpp), and one lone point as a line to itself.
//
// 2. Far sides. A side whose ends both lie far from the viewport paints nothing in it; only the
//    vertices near it, and the sides between them, are drawn (NearVertices.cpp).
namespace velkotvar {
namespace {

// Below this many vertices, or in a range this short, skipping costs more than it saves.
constexpr std::int64_t kFewVertices = 64;
// NearRanges' bound on wrapped coordinates holds for centres this close to the origin.
constexpr std::int64_t kWrapSafeCenter = std::int64_t{1} << 30;

// Every vertex of [first, last], one by one; repeats are left to the canvas, which skips them
// cheaply.
void Dense(const FastVertices& maths, std::int64_t first, std::int64_t last, PolylineSink& sink) {
  std::array<VertexPoint, 1024> chunk;
  for (std::int64_t start = first; start <= last;) {
    const auto size =
        static_cast<std::size_t>(std::min<std::int64_t>(chunk.size(), last - start + 1));
    maths.Compute(std::span<VertexPoint>(chunk.data(), size), static_cast<std::int32_t>(start));
    sink.Pass(std::span<const VertexPoint>(chunk.data(), size));
    start += static_cast<std::int64_t>(size);
  }
}

}  // namespace

void VisitVisibleOutline(const VertexSequence& vertices, const Viewport& viewport,
                         const PolylineVisitor& visit) {
  if (vertices.empty()) return;
  const FastVertices& maths = vertices.Maths();
  const auto count = static_cast<std::int64_t>(vertices.size());
  PolylineSink sink(visit);
  const bool skippable =
      count > kFewVertices && maths.DoublePathHolds(static_cast<std::int32_t>(count)) &&
      maths.Radius() >= 1 && std::abs(std::int64_t{maths.CenterX()}) < kWrapSafeCenter &&
      std::abs(std::int64_t{maths.CenterRow()}) < kWrapSafeCenter;
  if (!skippable) {
    sink.Start(vertices[0]);
    Dense(maths, 1, count - 1, sink);
    sink.Add(vertices[0]);
    sink.Flush();
    return;
  }
  const VertexAngles angles(maths);
  EqualRuns equalRuns(maths, count, angles, sink);
  const bool runs = RunsAreLong(maths, count);
  const auto walk = [&](std::int64_t first, std::int64_t last) {
    if (runs && last - first >= kFewVertices) {
      equalRuns.Walk(first, last);
    } else {
      Dense(maths, first, last, sink);
    }
  };
  const std::vector<IndexRange> ranges = NearRanges(maths, angles, count, viewport);
  if (ranges.size() == 1 && ranges.front().first == 0 && ranges.front().last == count - 1) {
    sink.Start(vertices[0]);
    walk(1, count - 1);
    sink.Add(vertices[0]);
  } else {
    // A range through the last vertex goes on, by the closing side, into one from vertex 0.
    const bool closes = ranges.front().first == 0 && ranges.back().last == count - 1;
    for (std::size_t k = closes ? 1 : 0; k < ranges.size(); ++k) {
      sink.Start(vertices[static_cast<std::size_t>(ranges[k].first)]);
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
