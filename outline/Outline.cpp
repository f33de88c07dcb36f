#include "outline/Outline.h"

#include <cstddef>
#include <span>

#include "outline/SideStroker.h"
#include "outline/VisibleOutline.h"

namespace velkotvar {

void StrokeOutline(platform::Canvas& canvas, const VertexSequence& vertices) {
  canvas.ClearDrawn();
  if (vertices.empty()) return;
  SideStroker stroker(canvas);
  const Viewport viewport{canvas.Width(), canvas.Height(), canvas.PenReach()};
  VisitVisibleOutline(vertices, viewport, [&](std::span<const VertexPoint> points, bool continues) {
    std::size_t k = 0;
    if (!continues) {
      stroker.MoveTo(points.front());
      // A lone point: a line to itself, which paints its end disk with a wide pen.
      if (points.size() == 1) stroker.LineTo(points.front());
      k = 1;
    }
    for (; k < points.size(); ++k) stroker.LineTo(points[k]);
  });
  stroker.EndAt(vertices.front());
}

}  // namespace velkotvar
