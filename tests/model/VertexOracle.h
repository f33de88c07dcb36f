#pragma once

#include <cstdint>

#include "model/Turns.h"
#include "model/Vertices.h"

// An independent reading of the vertex maths: every step at 256 bits, then rounded once to a
// 64-bit mantissa. A sine, a cosine, pi or a quotient is an approximation at 256 bits; the oracle
// checks that it decides its rounding to 64 bits and fails the test otherwise.
namespace velkotvar::oracle {

double AngleStep(std::int32_t sideCount);
double RotationOffset(std::int32_t angle, std::int64_t count);
VertexPoint Vertex(std::int32_t i, double angleStep, double offset, std::int32_t radius);

// sin or cos of the 64-bit theta of vertex i, rounded to 64 bits, as |value| x 2^64 cut to an
// integer, and its sign.
struct Ordinate {
  UInt128 units;
  bool negative;
};
Ordinate SineOrCosine(std::int32_t i, double angleStep, double offset, bool cosine);

// How far the 64-bit products radius sin theta and radius cos theta of vertex i lie from the
// nearest half-integer, the nearer of the two.
double TieDistance(std::int32_t i, double angleStep, double offset, std::int32_t radius);

}  // namespace velkotvar::oracle
