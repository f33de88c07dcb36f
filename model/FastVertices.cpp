#include "model/FastVertices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/Avx2Clones.h"
#include "model/ExactVertex.h"
#include "model/Wrap.h"
#include "platform/BitCast.h"

namespace velkotvar {
namespace {

// Each angle is split into a whole number j of table steps (a 256th of a turn) and a rest w:
// sin theta = S + (S (cos w - 1) + C sin w), cos theta = C + (C (cos w - 1) - S sin w), with S, C
// the sine and cosine of j steps from the table.
//
// The exact vertex maths takes theta = fl64(fl64(i x step) + offset) (fl64: rounding to a 64-bit
// mantissa). Its turns are those of the exact i x step + offset, reduced exactly in integers,
// plus the error c of those two roundings, also found exactly in integers and only then rounded
// to a double.
//
// Error bound, with u = 2^-53 and R = |radius|.
// Constraints:
//   offsets below 2^58, so |c| <= 2^-7
//   the turns are within 2^-98 turns of i x step + offset
//   the table's S and C: the exact maths' sine and cosine of fl64(2 pi x j) / 256 (2^-60.6 from
//   the true angle), correctly rounded to 64 bits and then to double
// Bounds:
//   w, cut to 64 bits of a step:           2^-72 turns; to double 0.006u, scaled 0.025u
//   c as a double 0.004u, adding it 0.02u: |w - w_true| <= 0.06u, |w| <= pi/256 + 2^-7 < 0.0202
//   sin w, cos w - 1 (remainders w^9/9!, w^8/8!): within 0.021u and 0.007u, and 0.09u and 0.009u
//                                          of those of w_true
//   S and C:                               within 0.51u
//   the bracket, below 0.021:              its roundings and the errors above, 0.15u
//   the last addition:                     u
//   sin theta:                             within 1.66u
//   the product with R:                    within 2.66u R of R sin theta
//   the exact product (a correctly rounded sine times R rounded to 64 bits): within 0.001u R of it
//   the two differ by                      less than 3u R
// kToleranceFactor takes ten times that, so a product further than it from every half-integer
// rounds as the exact one does.
constexpr double kToleranceFactor = 0x1p-48;

constexpr int kTableBits = 8;
constexpr int kTableSize = 1 << kTableBits;
constexpr double kRadiansPerUnit = kTwoPi * 0x1p-72;  // a table step over 2^64
constexpr double kRoundingShift = 0x1.8p52;           // rounds |x| < 2^51 to even

const std::array<SineCosine, kTableSize>& Table() {
  static const auto table = [] {
    std::array<SineCosine, kTableSize> entries{};
    for (int j = 0; j < kTableSize; ++j) entries[j] = ExactSineCosineOfTurn(j, kTableSize);
    return entries;
  }();
  return table;
}

constexpr double InverseFactorial(int k) {
  double factorial = 1;  // exact up to 18!
  for (int j = 2; j <= k; ++j) factorial *= j;
  return 1 / factorial;
}

// sin w = w + w z (kS3 + z (kS5 + z kS7)), cos w - 1 = z (kC2 + z (kC4 + z kC6)), z = w^2.
constexpr double kS3 = -InverseFactorial(3);
constexpr double kS5 = InverseFactorial(5);
constexpr double kS7 = -InverseFactorial(7);
constexpr double kC2 = -InverseFactorial(2);
constexpr double kC4 = InverseFactorial(4);
constexpr double kC6 = -InverseFactorial(6);

constexpr int kBlockSize = 64;
constexpr int kLanes = 8;  // the floating-point work runs on whole groups of these

// The block's floating-point work, one lane: the products plus kRoundingShift, which rounds them,
// and the larger distance of a product from its rounded value plus the tolerance, which must stay
// below a half for the rounding to be sure.
struct Lane {
  double shiftedX, shiftedY, margin;
};

inline Lane Finish(double rest, double correction, double sine, double cosine, double r,
                   double tolerance) {
  const double w = rest * kRadiansPerUnit + correction;
  const double z = w * w;
  const double sinW = w + w * z * (kS3 + z * (kS5 + z * kS7));
  const double cosWMinus1 = z * (kC2 + z * (kC4 + z * kC6));
  const double s = sine + (sine * cosWMinus1 + cosine * sinW);
  const double c = cosine + (cosine * cosWMinus1 - sine * sinW);
  const double productX = s * r;
  const double productY = c * r;
  const double shiftedX = productX + kRoundingShift;
  const double shiftedY = productY + kRoundingShift;
  return {shiftedX, shiftedY,
          std::max(std::fabs(productX - (shiftedX - kRoundingShift)),
                   std::fabs(productY - (shiftedY - kRoundingShift))) +
              tolerance};
}

// A rounded product moved to the centre, by 32-bit wrapping addition. The shifted product lies
// in [2^52, 2^53), where the last bit is worth 1: its low 32 bits are the rounded product modulo
// 2^32, as the low bits of 0x1.8p52 are zero.
inline std::int32_t RoundedPlusCentre(double shifted, std::int32_t centre) {
  return WrapAdd(static_cast<std::int32_t>(
                     static_cast<std::uint32_t>(platform::BitCast<std::uint64_t>(shifted))),
                 centre);
}

// A block's numbers, laid out for the floating-point work.
struct Block {
  std::array<double, kBlockSize> rest, correction, sine, cosine, shiftedX, shiftedY, margin;
};

// The floating-point work of `padded` lanes, a multiple of kLanes.
VELKOTVAR_AVX2_CLONES void FinishBlock(Block& block, std::int32_t padded, double r,
                                       double tolerance) {
  for (std::int32_t group = 0; group < padded; group += kLanes) {
    for (std::int32_t k = group; k < group + kLanes; ++k) {
      const Lane lane =
          Finish(block.rest[k], block.correction[k], block.sine[k], block.cosine[k], r, tolerance);
      block.shiftedX[k] = lane.shiftedX;
      block.shiftedY[k] = lane.shiftedY;
      block.margin[k] = lane.margin;
    }
  }
}

// Below this many radians (just under 2 pi) i x step in turns is a 128-bit product, exactly.
constexpr double kExactProductBelow = 6.28;

// Steps of 2 pi / N and 64-bit turns in degrees, as the model makes them: where the double path
// and AngleRounding hold.
bool UsableStep(double step) { return step >= 0x1p-30 && step < 8; }
bool UsableOffset(double offset) {
  return offset == 0 || (std::fabs(offset) < 0x1p58 && std::fabs(offset) >= 0x1p-29);
}

}  // namespace

// Nearest table step j and the rest, a signed 64-bit fraction of a step, from the turns moved on
// by half a step: the integer half of a vertex's work.
inline FastVertices::Reduced FastVertices::ReduceToTableStep(Turns turns) const {
  const SineCosine& entry = table_[static_cast<std::size_t>(turns >> (128 - kTableBits))];
  return {static_cast<double>(static_cast<std::int64_t>(
              static_cast<std::uint64_t>(turns >> (64 - kTableBits)) ^ (std::uint64_t{1} << 63))),
          entry.sine, entry.cosine};
}

inline Turns FastVertices::HalfStepOn(std::int32_t i) const {
  return offsetTurns_ + static_cast<std::uint64_t>(i) * stepTurns_ +
         (Turns{1} << (127 - kTableBits));
}

FastVertices::FastVertices(double angleStep, double offset, std::int32_t radius,
                           std::int32_t centerX, std::int32_t centerRow)
    : angleStep_(angleStep),
      offset_(offset),
      radius_(radius),
      centerX_(centerX),
      centerRow_(centerRow),
      stepTurns_(TurnsOf(angleStep)),
      offsetTurns_(TurnsOf(offset)),
      // Only read where DoublePathHolds is true; elsewhere its arguments need not make sense.
      angleRounding_(UsableStep(angleStep) ? angleStep : 1, UsableOffset(offset) ? offset : 0),
      tolerance_(std::fabs(static_cast<double>(radius)) * kToleranceFactor),
      firstCorrection_(DoublePathHolds(1) ? angleRounding_.Error(0) : 0),
      firstTurn_(TurnOfFirst()),
      table_(Table().data()) {}

bool FastVertices::DoublePathHolds(std::int32_t count) const {
  return UsableStep(angleStep_) && count * angleStep_ < 8 && UsableOffset(offset_);
}

VertexPoint FastVertices::Exact(std::int32_t i) const {
  const VertexPoint v = ExactVertex(i, angleStep_, offset_, radius_);
  return {WrapAdd(v.X, centerX_), WrapAdd(v.Y, centerRow_)};
}

std::size_t FastVertices::Compute(std::span<VertexPoint> out, std::int32_t first) const {
  const auto count = static_cast<std::int32_t>(out.size());
  if (!DoublePathHolds(first + count)) {
    for (std::int32_t k = 0; k < count; ++k) out[k] = Exact(first + k);
    return out.size();
  }
  const double r = radius_;
  std::size_t fallbacks = 0;
  // Blocks keep the integer work apart from the floating-point work, which then vectorises.
  Block block;
  for (std::int32_t start = 0; start < count; start += kBlockSize) {
    const std::int32_t size = std::min(kBlockSize, count - start);
    const std::int32_t padded = (size + kLanes - 1) / kLanes * kLanes;
    for (std::int32_t k = size; k < padded; ++k) {
      block.rest[k] = block.correction[k] = block.sine[k] = block.cosine[k] = 0;
    }
    // Consecutive indices: their turns, modulo 1 as they are, step by a sum.
    Turns turns = HalfStepOn(first + start);
    for (std::int32_t k = 0; k < size; ++k) {
      const Reduced reduced = ReduceToTableStep(turns);
      block.rest[k] = reduced.rest;
      block.sine[k] = reduced.sine;
      block.cosine[k] = reduced.cosine;
      turns += stepTurns_;
    }
    angleRounding_.Errors(std::span(block.correction).first(static_cast<std::size_t>(size)),
                          first + start);
    FinishBlock(block, padded, r, tolerance_);
    bool tooNear = false;
    for (std::int32_t k = 0; k < size; ++k) {
      out[start + k] = {RoundedPlusCentre(block.shiftedX[k], centerX_),
                        RoundedPlusCentre(block.shiftedY[k], centerRow_)};
      tooNear |= block.margin[k] >= 0.5;
    }
    if (!tooNear) continue;
    for (std::int32_t k = 0; k < size; ++k) {
      if (block.margin[k] >= 0.5) {
        out[start + k] = Exact(first + start + k);
        ++fallbacks;
      }
    }
  }
  return fallbacks;
}

VertexPoint FastVertices::At(std::int32_t i) const {
  if (!DoublePathHolds(i + 1)) return Exact(i);
  const Reduced reduced = ReduceToTableStep(HalfStepOn(i));
  const Lane lane = Finish(reduced.rest, angleRounding_.Error(i), reduced.sine, reduced.cosine,
                           radius_, tolerance_);
  return lane.margin < 0.5 ? VertexPoint{RoundedPlusCentre(lane.shiftedX, centerX_),
                                         RoundedPlusCentre(lane.shiftedY, centerRow_)}
                           : Exact(i);
}

// Below kExactProductBelow, i x step in turns fits in 128 bits and the product is exact; beyond,
// only a few turns are asked for. Its top 64 bits as a double are within 2^-52 turns, the
// corrections as close.
double FastVertices::TurnsSinceFirst(std::int32_t i) const {
  const double turns =
      static_cast<double>(i) * angleStep_ < kExactProductBelow
          ? static_cast<double>(static_cast<std::uint64_t>(
                (static_cast<UInt128>(static_cast<std::uint64_t>(i)) * stepTurns_) >> 64)) *
                0x1p-64
          : static_cast<double>(i) * angleStep_ / kTwoPi;
  return turns + (angleRounding_.Error(i) - firstCorrection_) * kTurnsPerRadian;
}

double FastVertices::TurnOfFirst() const {
  const double turn =
      static_cast<double>(static_cast<std::uint64_t>(offsetTurns_ >> 64)) * 0x1p-64 +
      firstCorrection_ / kTwoPi;
  return turn - std::floor(turn);
}

}  // namespace velkotvar
