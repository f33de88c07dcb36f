#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/AngleRounding.h"
#include "model/ExactVertex.h"
#include "model/Turns.h"
#include "model/VertexPoint.h"

namespace velkotvar {

// Vertex i is ExactVertex(i, angleStep, offset, radius) moved to the centre by 32-bit wrapping
// additions, bit for bit, mostly in double precision: a vertex whose product lies too near a half
// pixel to be sure of its rounding is computed the extended way.
class FastVertices {
 public:
  FastVertices(double angleStep, double offset, std::int32_t radius, std::int32_t centerX,
               std::int32_t centerRow);

  // Vertices first .. first + out.size() - 1, all below 2^31; returns how many fell back.
  std::size_t Compute(std::span<VertexPoint> out, std::int32_t first) const;
  VertexPoint At(std::int32_t i) const;

  // Whether indices up to `count` stay where the double-precision path holds (steps of 2 pi / N
  // and 64-bit turns in degrees, as the model makes them); beyond, every vertex is exact.
  bool DoublePathHolds(std::int32_t count) const;

  // The angle of vertex i in turns since vertex 0's, within 2^-50 turns of the exact one (which
  // never decreases as i grows). Only where DoublePathHolds(count) is true for some count > i.
  double TurnsSinceFirst(std::int32_t i) const;
  // Vertex 0's angle in turns, in [0, 1), as closely.
  double FirstTurn() const { return firstTurn_; }

  double AngleStep() const { return angleStep_; }
  double Offset() const { return offset_; }
  std::int32_t Radius() const { return radius_; }
  std::int32_t CenterX() const { return centerX_; }
  std::int32_t CenterRow() const { return centerRow_; }

 private:
  struct Reduced {
    double rest, sine, cosine;
  };
  Turns HalfStepOn(std::int32_t i) const;
  Reduced ReduceToTableStep(Turns turns) const;
  VertexPoint Exact(std::int32_t i) const;
  double TurnOfFirst() const;

  double angleStep_;
  double offset_;
  std::int32_t radius_;
  std::int32_t centerX_;
  std::int32_t centerRow_;
  Turns stepTurns_;
  Turns offsetTurns_;
  AngleRounding angleRounding_;
  double tolerance_;
  double firstCorrection_;
  double firstTurn_;
  const SineCosine* table_;  // the 256 steps of a turn, made once for all
};

}  // namespace velkotvar
