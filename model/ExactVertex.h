#pragma once

#include <cstdint>

#include "model/VertexPoint.h"

// The definition of every vertex: binary arithmetic with a 64-bit mantissa, each operation rounded
// to nearest even as an x87 rounds it, and sine and cosine correctly rounded. It gives the same
// pixels on every machine. The fast path falls back to it near rounding boundaries and is tested
// against it.
namespace velkotvar {

// 2 pi / sideCount, divided with a 64-bit mantissa and kept as a double.
double ExactAngleStep(std::int32_t sideCount);

// angle x count degrees in radians, kept as a double; the product wraps at 64 bits.
double ExactRotationOffset(std::int32_t angle, std::int64_t count);

// round(radius sin theta) and round(radius cos theta) for theta = i x angleStep + offset, rounded
// half to even; not yet moved to the centre.
VertexPoint ExactVertex(std::int32_t i, double angleStep, double offset, std::int32_t radius);

struct SineCosine {
  double sine;
  double cosine;
};

// sin and cos of theta = 2 pi x part / parts, formed the same way and each kept as a double.
SineCosine ExactSineCosineOfTurn(std::int32_t part, std::int32_t parts);

}  // namespace velkotvar
