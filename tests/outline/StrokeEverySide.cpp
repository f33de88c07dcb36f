/*
 * Clears the previous drawing, then feeds one closed polygon through a side stroker.
 */
#include "tests/outline/StrokeEverySide.h"

#include "outline/SideStroker.h"

namespace velkotvar {

void StrokeEverySide(platform::Canvas& canvas, std::span<const VertexPoint> vertices) {
  canvas.ClearDrawn();
  // The clearing comes first, so an empty list still wipes the last outline.
  if (vertices.empty()) return;
  SideStroker stroker(canvas);
  stroker.MoveTo(vertices.front());
  for (const VertexPoint& vertex : vertices) stroker.LineTo(vertex);
  stroker.LineTo(vertices.front());
  stroker.EndAt(vertices.front());
}

}  // namespace velkotvar
