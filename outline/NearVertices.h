#pragma once

#include <cstdint>
#include <vector>

#include "model/FastVertices.h"
#include "outline/VertexAngles.h"
#include "outline/VisibleOutline.h"

namespace velkotvar {

struct IndexRange {
  std::int64_t first, last;  // inclusive
};

// The index ranges, sorted and apart, that hold every vertex a side that can paint in the
// viewport ends at: the sides between other vertices paint nothing there. Vertices 0 and
// count - 1 are always in them. Only for a centre within 2^30 of the origin.
std::vector<IndexRange> NearRanges(const FastVertices& maths, const VertexAngles& angles,
                                   std::int64_t count, const Viewport& viewport);

}  // namespace velkotvar
