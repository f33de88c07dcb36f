#pragma once

#include <cstdint>

#include "model/VertexPoint.h"
#include "platform/Canvas.h"
#include "platform/LineBox.h"

namespace velkotvar {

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

}  // namespace velkotvar
