#include "model/Outline.h"

namespace velkotvar {

void StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices) {
  canvas.SetBrushColor(0xFFFFFF);
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
  if (vertices.empty()) return;
  canvas.MoveTo(vertices.front().X, vertices.front().Y);
  for (const VertexPoint& vertex : vertices) canvas.LineTo(vertex.X, vertex.Y);
  canvas.LineTo(vertices.front().X, vertices.front().Y);
}

}  // namespace velkotvar
