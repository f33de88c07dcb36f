#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "model/VertexPoint.h"
#include "model/VertexSequence.h"

namespace velkotvar {

// A bitmap of Width x Height pixels and a pen that paints no pixel further than Reach beyond a
// line's end points, in either direction.
struct Viewport {
  std::int32_t Width;
  std::int32_t Height;
  std::int32_t Reach;
};

// A stretch of the outline: `points` continue the previous stretch when `continues`, and start a
// new polyline at points[0] otherwise. A polyline of one point is that point alone.
using PolylineVisitor = std::function<void(std::span<const VertexPoint> points, bool continues)>;

// Visits the closed outline through vertices 0 .. N-1 and back to 0 as polylines that paint in
// the viewport exactly the pixels its N sides paint there: sides that cannot reach the viewport
// and repeats of a vertex are left out. The cost follows the visible outline, not N.
void VisitVisibleOutline(const VertexSequence& vertices, const Viewport& viewport,
                         const PolylineVisitor& visit);

}  // namespace velkotvar
