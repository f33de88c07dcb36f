#include "outline/Outline.h"

#include <cstdint>

#include "outline/VisibleOutline.h"
#include "platform/LineBox.h"

namespace velkotvar {
namespace {

// Draws sides one after another, leaving out those that pass outside the canvas (the next side
// that can paint starts with a move to its first point).
class SideStroker {
 public:
  explicit SideStroker(platform::Canvas& canvas)
      : canvas_(canvas),
        reach_(canvas.PenReach()),
        width_(canvas.Width()),
        height_(canvas.Height()) {}

  void MoveTo(const VertexPoint& point) {
    from_ = point;
    skipped_ = false;
    canvas_.MoveTo(point.X, point.Y);
  }
  void LineTo(const VertexPoint& to) {
    if (Misses(from_, to)) {
      skipped_ = true;
    } else {
      if (skipped_) canvas_.MoveTo(from_.X, from_.Y);
      skipped_ = false;
      canvas_.LineTo(to.X, to.Y);
    }
    from_ = to;
  }
  // Where the pen ends, as if every side had been drawn.
  void EndAt(const VertexPoint& point) {
    if (skipped_ || from_.X != point.X || from_.Y != point.Y) canvas_.MoveTo(point.X, point.Y);
  }

 private:
  bool Misses(const VertexPoint& a, const VertexPoint& b) const {
    return platform::PlacementOf(platform::LineBox(a.X, a.Y, b.X, b.Y, reach_), width_, height_) ==
           platform::Placement::kOff;
  }

  platform::Canvas& canvas_;
  std::int64_t reach_, width_, height_;
  VertexPoint from_{0, 0};
  bool skipped_ = false;
};

}  // namespace

void StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices) {
  canvas.ClearDrawn();
  if (vertices.empty()) return;
  SideStroker stroker(canvas);
  stroker.MoveTo(vertices.front());
  for (const VertexPoint& vertex : vertices) stroker.LineTo(vertex);
  stroker.LineTo(vertices.front());
  stroker.EndAt(vertices.front());
}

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
