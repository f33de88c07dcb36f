#pragma once

#include <cstdint>

#include "model/PolygonState.h"

namespace velkotvar {

// Both make state.Vertices the SideCount points of the regular polygon around the centre, in
// drawing coordinates (areaHeight turns the bottom-up CenterY into a row), and write AngleStep.
// They throw RangeError from 268,435,456 sides on (where an array of them would no longer fit in
// a signed 32-bit size) and leave the state as it was.
void ComputeVertices(PolygonState& state, std::int32_t areaHeight);

// Turned by RotationAngle x RotationCount degrees; advances RotationCount, so every call turns
// one step further.
void ComputeRotatedVertices(PolygonState& state, std::int32_t areaHeight);

}  // namespace velkotvar
