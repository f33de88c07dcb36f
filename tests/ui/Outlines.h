#pragma once

#include <vector>

#include "Pixels.h"

// The outlines the window suites expect on the drawing surface, vertex 0 first, around the
// start-up centre, (250, 231) on the surface, unless the name gives another.
namespace outlines {

using Vertices = std::vector<pixels::Pt>;

// The start-up inputs: radius 20, 3 sides. A turn of 1 degree still rounds to it.
inline const Vertices kTriangle{{250, 251}, {267, 221}, {233, 221}};
// The start-up triangle turned by 2 degrees.
inline const Vertices kTriangleTurnedBy2{{251, 251}, {267, 220}, {232, 222}};
// Radius 20, 4 sides.
inline const Vertices kSquare{{250, 251}, {270, 231}, {250, 211}, {230, 231}};
// Radius 20, 4 sides, around (100, 81) on the surface: X 100, Y 400 in the readout.
inline const Vertices kSquareAt100And81{{100, 101}, {120, 81}, {100, 61}, {80, 81}};
// Radius 100, 4 sides, corners on the axes: every quarter turn brings it back onto itself.
inline const Vertices kLargeSquare{{250, 331}, {350, 231}, {250, 131}, {150, 231}};
// Radius 100, 4 sides turned by 45 degrees: sides level and upright.
inline const Vertices kLargeSquareTurnedBy45{{321, 302}, {321, 160}, {179, 160}, {179, 302}};

}  // namespace outlines
