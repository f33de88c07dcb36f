#pragma once

#include <cstdint>

namespace velkotvar {

struct VertexPoint {
  std::int32_t X;
  std::int32_t Y;
};

struct PolygonState;

// Both fill state.Vertices with SideCount points of the regular polygon around the centre, in
// drawing coordinates (areaHeight turns the bottom-up CenterY into a row), and write AngleStep.
// They throw RangeError when the array's size in bytes would not fit in 32 bits and
// OutOfMemoryError when it cannot be allocated; the state is then left as it was.
void ComputeVertices(PolygonState& state, std::int32_t areaHeight);

// Turned by RotationAngle x RotationCount degrees; advances RotationCount, so every call turns
// one step further.
void ComputeRotatedVertices(PolygonState& state, std::int32_t areaHeight);

}  // namespace velkotvar

#include "model/PolygonState.h"
