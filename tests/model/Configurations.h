#pragma once

// Polygons by the numbers the window takes, each at an edge of the vertex maths. The exactness
// test checks each against the exact computation, and the outline dump prints them first, in this
// order, for builds on different machines to compare: a new one goes in the test only, or at the
// end, as it changes what the dump prints.

#include <cstdint>
#include <ostream>
#include <vector>

#include "model/PolygonState.h"

namespace velkotvar {

struct Configuration {
  const char* name = "";
  std::int32_t sides, radius, angle;
  std::int64_t count;
  std::int32_t centerX = 250, centerY = 250;
};

inline void PrintTo(const Configuration& c, std::ostream* os) {
  *os << c.name << ": " << c.sides << " sides, radius " << c.radius << ", " << c.angle << " x "
      << c.count << " degrees, centre (" << c.centerX << ", " << c.centerY << ")";
}

// The window's state for a configuration, before any vertex is computed.
inline PolygonState StateOf(const Configuration& c) {
  PolygonState state;
  state.SideCount = c.sides;
  state.Radius = c.radius;
  state.RotationAngle = c.angle;
  state.RotationCount = c.count;
  state.CenterX = c.centerX;
  state.CenterY = c.centerY;
  return state;
}

inline std::vector<Configuration> FixedConfigurations() {
  constexpr std::int32_t kLargest = 2147483647;
  return {
      {"SmallTriangle", 3, 20, 1, 1},
      {"HeptagonAtTheLargestRadius", 7, kLargest, 360, 1000000000000},
      {"HeptagonAfterALongerRotation", 7, kLargest, 360, 4000000000000},
      {"ProductWrapsAt64Bits", 4, kLargest, 360, 9000000000000000000},
      {"OffsetCrossing64Radians", 1000, 2000000000, 1, 3667},
      {"NegativeRadiusAndWrappingCentre", 65536, -kLargest - 1, 13, 77, kLargest, -kLargest - 1},
      {"NegativeAngle", 999, 123456789, -359, 987654321, -5, 7},
      {"MillionSidesAtTwoBillionPixels", 1000000, 2000000000, 1, 1000000000000},
      {"MillionSidesLargeRadiusAfterLongRotation", 1000000, kLargest, 7, 999999999999},
      {"DodecagonOnThirtyDegreeTies", 12, 123457, 30, 1},
      {"ManySidesOnThirtyDegreeTies", 3600, 333333, 30, 11}};
}

}  // namespace velkotvar
