#include "model/Outline.h"

#include <algorithm>
#include <cstdint>

namespace velkotvar {

void StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices) {
  canvas.ClearDrawn();
  if (vertices.empty()) return;
  // A pen paints nothing beyond a side's end points widened by half its width. The sides of a
  // huge polygon pass far outside the bitmap: those are not handed to the canvas at all, and the
  // next side that can paint starts with a move to its first point.
  const std::int64_t reach = canvas.PenReach();
  const std::int64_t width = canvas.Width(), height = canvas.Height();
  const auto misses = [&](const VertexPoint& a, const VertexPoint& b) {
    return std::max(a.X, b.X) + reach < 0 || std::min(a.X, b.X) - reach >= width ||
           std::max(a.Y, b.Y) + reach < 0 || std::min(a.Y, b.Y) - reach >= height;
  };
  bool skipped = false;
  const auto side = [&](const VertexPoint& from, const VertexPoint& to) {
    if (misses(from, to)) {
      skipped = true;
      return;
    }
    if (skipped) canvas.MoveTo(from.X, from.Y);
    skipped = false;
    canvas.LineTo(to.X, to.Y);
  };
  canvas.MoveTo(vertices.front().X, vertices.front().Y);
  const VertexPoint* previous = &vertices.front();
  for (const VertexPoint& vertex : vertices) {
    side(*previous, vertex);
    previous = &vertex;
  }
  side(*previous, vertices.front());
  // The current point ends where the outline does, as if every side had been drawn.
  if (skipped) canvas.MoveTo(vertices.front().X, vertices.front().Y);
}

}  // namespace velkotvar
