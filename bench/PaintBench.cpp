// The painting floor and one rotation tick's work without a screen, on a canvas the size of the
// drawing surface.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/PairedTimes.h"
#include "model/PolygonState.h"
#include "model/Vertices.h"
#include "outline/Outline.h"
#include "platform/Canvas.h"
#include "tests/support/Polygons.h"

namespace velkotvar {
namespace {

using support::kSurfaceHeight;
using support::kSurfaceWidth;

void ClearSurface(platform::Canvas& canvas) {
  canvas.SetBrushColor(0xFFFFFF);
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  benchmark::DoNotOptimize(canvas.Bits());
  benchmark::ClobberMemory();
}

// Clearing the surface once: no tick can cost less.
void Floor(benchmark::State& state) {
  platform::Canvas canvas(kSurfaceWidth, kSurfaceHeight);
  for (auto _ : state) ClearSurface(canvas);
}

PolygonState Polygon(std::int64_t sides, std::int32_t radius) {
  return support::Polygon(static_cast<std::int32_t>(sides), radius);
}

// The next turned outline, computed and stroked by the code the window runs at every tick.
void Tick(PolygonState& polygon, platform::Canvas& canvas) {
  ComputeRotatedVertices(polygon, canvas.Height());
  StrokeOutline(canvas, polygon.Vertices);
  benchmark::DoNotOptimize(canvas.Bits());
  benchmark::ClobberMemory();
}

// Each iteration: the floor, then a tick at radius 200, then one at radius 2,000,000,000; the
// counters set them against each other iteration by iteration. Each radius turns on a bitmap of
// its own, as the window's does: a tick clears only what the tick before it drew there.
void Ticks(benchmark::State& state) {
  enum Part { FloorPart, NearPart, FarPart };
  const std::int64_t sides = state.range(0);
  PolygonState near = Polygon(sides, 200);
  PolygonState far = Polygon(sides, 2000000000);
  platform::Canvas floor(kSurfaceWidth, kSurfaceHeight), nearCanvas(kSurfaceWidth, kSurfaceHeight),
      farCanvas(kSurfaceWidth, kSurfaceHeight);
  nearCanvas.SetPenWidth(static_cast<int>(state.range(1)));
  farCanvas.SetPenWidth(static_cast<int>(state.range(1)));
  // The rotation's steady state: vertex arrays allocated, pages touched.
  Tick(near, nearCanvas);
  Tick(far, farCanvas);
  PairedTimes times(3);
  for (auto _ : state) {
    times.Time(FloorPart, [&] { ClearSurface(floor); });
    times.Time(NearPart, [&] { Tick(near, nearCanvas); });
    times.Time(FarPart, [&] { Tick(far, farCanvas); });
  }
  const auto perVertex = [&](Part part) { return times.Median(part) / static_cast<double>(sides); };
  state.counters["floor_ns"] = times.Median(FloorPart);
  state.counters["near_vs_floor"] = times.MedianRatio(NearPart, FloorPart);
  state.counters["far_vs_floor"] = times.MedianRatio(FarPart, FloorPart);
  state.counters["far_vs_near"] = times.MedianRatio(FarPart, NearPart);
  state.counters["near_ns_per_vertex"] = perVertex(NearPart);
  state.counters["far_ns_per_vertex"] = perVertex(FarPart);
}

BENCHMARK(Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ticks)
    ->ArgNames({"N", "pen"})
    ->Args({3, 1})
    ->Args({3, 6})
    ->Args({1000, 1})
    ->Args({1000, 6})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 6})
    ->Args({268435455, 1})
    ->Args({268435455, 6})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkotvar
