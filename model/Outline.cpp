#include "model/Outline.h"

#include <algorithm>
#include <cstdint>

#include "model/VisibleOutline.h"

namespace velkotvar {
namespace {

void ClearToWhite(platform::Canvas& canvas) {
  canvas.SetBrushColor(0xFFFFFF);
  canvas.FillRect({0, 0, canvas.Width(), canvas.Height()});
}

// Draws sides one after another, leaving out those that pass outside the canvas (the next side
// that can paint starts with a move to its first point).
class SideStroker {
 public:
  explicit SideStroker(platform::Canvas& canvas)
      : canvas_(canvas), reach_(canvas.PenReach()), width_(canvas.Width()),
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
  // A pen paints nothing beyond a side's end points widened by its reach.
  bool Misses(const VertexPoint& a, const VertexPoint& b) const {
    return std::max(a.X, b.X) + reach_ < 0 || std::min(a.X, b.X) - reach_ >= width_ ||
           std::max(a.Y, b.Y) + reach_ < 0 || std::min(a.Y, b.Y) - reach_ >= height_;
  }

  platform::Canvas& canvas_;
  std::int64_t reach_, width_, height_;
  VertexPoint from_{0, 0};
  bool skipped_ = false;
};

// The bounding box of points, widened by a pen's reach and a pixel and clipped to the canvas:
// where sides through them can paint. Kept apart from the drawing, in a loop that vectorises.
class PaintedBounds {
 public:
  void Include(std::span<const VertexPoint> points) {
    std::int32_t left = left_, right = right_, top = top_, bottom = bottom_;
    for (const VertexPoint& p : points) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    left_ = left, right_ = right, top_ = top, bottom_ = bottom;
  }
  platform::Rect Clipped(const platform::Canvas& canvas) const {
    const std::int64_t margin = canvas.PenReach() + 1;
    const auto clip = [](std::int64_t value, std::int64_t size) {
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, size));
    };
    const platform::Rect bounds{
        clip(std::int64_t{left_} - margin, canvas.Width()),
        clip(std::int64_t{top_} - margin, canvas.Height()),
        clip(std::int64_t{right_} + margin + 1, canvas.Width()),
        clip(std::int64_t{bottom_} + margin + 1, canvas.Height())};
    if (bounds.Left >= bounds.Right || bounds.Top >= bounds.Bottom) return {0, 0, 0, 0};
    return bounds;
  }

 private:
  std::int32_t left_ = INT32_MAX, right_ = INT32_MIN, top_ = INT32_MAX, bottom_ = INT32_MIN;
};

}  // namespace

platform::Rect StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices) {
  ClearToWhite(canvas);
  if (vertices.empty()) return {0, 0, 0, 0};
  SideStroker stroker(canvas);
  stroker.MoveTo(vertices.front());
  for (const VertexPoint& vertex : vertices) stroker.LineTo(vertex);
  stroker.LineTo(vertices.front());
  stroker.EndAt(vertices.front());
  PaintedBounds bounds;
  bounds.Include(vertices);
  return bounds.Clipped(canvas);
}

platform::Rect StrokeOutline(platform::Canvas& canvas, const VertexSequence& vertices) {
  ClearToWhite(canvas);
  if (vertices.empty()) return {0, 0, 0, 0};
  SideStroker stroker(canvas);
  PaintedBounds bounds;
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
    bounds.Include(points);
  });
  stroker.EndAt(vertices.front());
  return bounds.Clipped(canvas);
}

}  // namespace velkotvar
