#pragma once

#include <cmath>
#include <cstdint>

#include "model/FastVertices.h"
#include "model/Turns.h"

namespace velkotvar {

// The vertices' angles in turns, unwrapped from vertex 0's in [0, 1): from index to angle, and
// back by bisection, since they never decrease as the index grows. Only where
// FastVertices::DoublePathHolds holds.
class VertexAngles {
 public:
  explicit VertexAngles(const FastVertices& maths)
      : maths_(maths),
        firstTurn_(maths.FirstTurn()),
        turnsPerIndex_(maths.AngleStep() * kTurnsPerRadian),
        turnSlack_(kStepTurnsError +
                   kAngleError * (std::fabs(maths.Offset()) + 8) * kTurnsPerRadian) {}

  // Vertex i's angle, within 2^-50 turns of the exact one.
  double Turn(std::int64_t i) const {
    return firstTurn_ + maths_.TurnsSinceFirst(static_cast<std::int32_t>(i));
  }

  // At least vertex i's angle, without its roundings.
  // Constraints:
  //   i x step <= 2 pi, so i x turnsPerIndex_ <= 1 turn, and firstTurn_ < 1
  //   turnsPerIndex_ is within 2^-52 of the step in turns, relatively
  //   theta_i - (i x step + offset) is within 2^-63 (|offset| + 8) radians
  // Bounds:
  //   i x turnsPerIndex_ against i steps in turns:            <= 2^-52 turns
  //   the product and the two sums below, rounded:             <= 3 x 2^-52 turns
  //   together                                                 <= 2^-50 < kStepTurnsError
  //   the angle's roundings: 2^-63 (|offset| + 8) radians      <  kAngleError (|offset| + 8)
  double TurnAtMost(std::int64_t i) const {
    return firstTurn_ + static_cast<double>(i) * turnsPerIndex_ + turnSlack_;
  }

  // The first index in [low, high) whose angle is at least `turn`, or high.
  std::int64_t FirstFrom(double turn, std::int64_t low, std::int64_t high) const {
    while (low < high) {
      const std::int64_t middle = low + (high - low) / 2;
      if (Turn(middle) >= turn) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }

  double FirstTurn() const { return firstTurn_; }

 private:
  // TurnAtMost's margins, each at least twice what it covers.
  static constexpr double kStepTurnsError = 0x1p-48;  // turns
  static constexpr double kAngleError = 0x1p-62;      // radians per radian of |offset| + 8

  const FastVertices& maths_;
  double firstTurn_;
  double turnsPerIndex_;
  double turnSlack_;
};

}  // namespace velkotvar
