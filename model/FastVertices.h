#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/Vertices.h"

namespace velkotvar {

// Fills vertices[i] (fewer than 2^31) with ExactVertex(i, angleStep, offset, radius) moved to the
// centre by 32-bit wrapping additions, bit for bit, mostly in double precision: a vertex whose
// product lies too near a half pixel to be sure of its rounding is computed the extended way.
// Returns how many were.
std::size_t PlaceVerticesFast(std::span<VertexPoint> vertices, double angleStep, double offset,
                              std::int32_t radius, std::int32_t centerX, std::int32_t centerRow);

}  // namespace velkotvar
