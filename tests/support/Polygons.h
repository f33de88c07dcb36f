#pragma once

// Shared by the tests and the benchmarks: the drawing surface's size and polygon states built as
// the window builds them.

#include <cstdint>

#include "model/PolygonState.h"

namespace velkotvar::support {

// The drawing surface as the main window lays it out (the window suite checks Image1's size);
// its height is the area height the vertex computations are given.
inline constexpr int kSurfaceWidth = 489;
inline constexpr int kSurfaceHeight = 481;
inline constexpr std::int32_t kAreaHeight = kSurfaceHeight;

// The state after start-up and a "Spracuj udaje" with these numbers: centre (250, 250), speed 10,
// RotationCount 1 unless given.
inline PolygonState Polygon(std::int32_t sides, std::int32_t radius, std::int32_t angle = 1,
                            std::int64_t count = 1) {
  PolygonState state;
  InitOnWindowCreate(state);
  state.SideCount = sides;
  state.Radius = radius;
  state.RotationAngle = angle;
  state.RotationSpeed = 10;
  state.RotationCount = count;
  return state;
}

}  // namespace velkotvar::support
