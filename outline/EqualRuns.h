#pragma once

#include <cstdint>

#include "model/FastVertices.h"
#include "model/VertexPoint.h"
#include "outline/PolylineSink.h"
#include "outline/VertexAngles.h"

namespace velkotvar {

// Hands the sink vertices first .. last, each run of equal ones as its first, finding where each
// run ends without visiting it. Only for a radius of 1 or more, where
// FastVertices::DoublePathHolds holds for all `count` vertices.
class EqualRuns {
 public:
  EqualRuns(const FastVertices& maths, std::int64_t count, const VertexAngles& angles,
            PolylineSink& sink);

  void Walk(std::int64_t first, std::int64_t last);

 private:
  struct Change {
    std::int64_t index;  // where the coordinate is expected to change first
    double clearBefore;  // a vertex whose angle in turns lies below this has not changed yet
  };

  VertexPoint At(std::int64_t i) const;
  void RunsInQuarter(std::int64_t first, std::int64_t last, std::int64_t quarter);
  std::int64_t Gallop(std::int64_t equal, std::int64_t last, VertexPoint value) const;
  std::int64_t Bisect(std::int64_t equal, std::int64_t differs, VertexPoint value) const;
  Change NextChange(VertexPoint value, std::int64_t quarter, bool alongX) const;

  const FastVertices& maths_;
  std::int64_t count_;
  const VertexAngles& angles_;
  PolylineSink& sink_;
  // Products where quotients would be slower; the predictions need no last bit.
  double inverseRadius_;
  double indicesPerTurn_;
};

// A coordinate of a circle of radius R changes about 8R times a turn. Runs pay when N is well
// above that: kLongRunsPerRadius R vertices, and at least kLongRunsLeast.
inline constexpr std::int64_t kLongRunsPerRadius = 32;
inline constexpr std::int64_t kLongRunsLeast = 4096;
bool RunsAreLong(const FastVertices& maths, std::int64_t count);

}  // namespace velkotvar
