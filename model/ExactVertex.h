#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Vertices.h"

// The plain extended-precision vertex maths. It is the definition of every vertex: the fast path
// falls back to it near rounding boundaries and is tested against it.
namespace velkotvar {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the vertex maths needs x87 extended precision");

inline constexpr long double ExtendedTwoPi = 6.283185307179586477L;
inline constexpr long double ExtendedPi = 3.1415926535897932385L;
inline constexpr float HalfTurnDegrees = 180.0f;

// 2 pi / sideCount, divided in extended precision and kept as a double.
inline double ExactAngleStep(std::int32_t sideCount) {
  return static_cast<double>(ExtendedTwoPi / sideCount);
}

// angle x count degrees in radians, kept as a double; the product wraps at 64 bits.
inline double ExactRotationOffset(std::int32_t angle, std::int64_t count) {
  const auto turnDegrees = static_cast<std::int64_t>(static_cast<std::uint64_t>(angle) *
                                                     static_cast<std::uint64_t>(count));
  return static_cast<double>(turnDegrees * ExtendedPi / HalfTurnDegrees);
}

// round(radius sin theta) and round(radius cos theta) for theta = i x angleStep + offset, all in
// extended precision, rounded half to even; not yet moved to the centre.
inline VertexPoint ExactVertex(std::int32_t i, double angleStep, double offset,
                               std::int32_t radius) {
  const long double theta = i * static_cast<long double>(angleStep) + offset;
  long double sine = 0;
  long double cosine = 0;
  sincosl(theta, &sine, &cosine);
  const long double r = radius;
  // |sin| <= 1 keeps the rounded products within int32 for any int32 radius but -2^31, whose
  // product 2^31 wraps to -2^31 like the machine's.
  return {static_cast<std::int32_t>(llrintl(sine * r)),
          static_cast<std::int32_t>(llrintl(cosine * r))};
}

}  // namespace velkotvar
