#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/Turns.h"

namespace velkotvar {

// The exact vertex maths takes the angle theta = fl64(fl64(i x step) + offset) (fl64: rounding to a
// 64-bit mantissa, to nearest even). This finds theta - (i x step + offset) exactly, in integers,
// and rounds it to a double, for 0 <= i x step < 8 with a normal step >= 2^-30 and an offset of 0
// or 2^-29 <= |offset| < 2^58.
class AngleRounding {
 public:
  AngleRounding(double step, double offset);

  // Mostly in 64-bit integers; near a power of two, or where theta's last bit lies too far above
  // the step's, by WideError.
  double Error(std::int32_t i) const;

  // The same, always in 128-bit integers.
  double WideError(std::int32_t i) const;

 private:
  std::uint64_t stepMantissa_;  // step = stepMantissa_ units of 2^stepExponent
  Int128 offsetUnits_;          // the offset in units of the grid below
  int gridShift_;               // the grid's exponent less the step's
  UInt128 gridMask_;            // the bits of a step-unit count below the grid
  int errorShiftOfSum_;         // theta - offset, and i x step, in the finer of the two units
  int errorShiftOfProduct_;
  double errorUnit_;
  // Error: the product and the offset counted modulo 2^64 in units of 2^commonExponent_.
  int commonExponent_;
  int productShift_;         // from the step's units to those
  std::uint64_t offsetLow_;  // the offset in those units, modulo 2^64
  double commonUnit_;
  double stepValue_;
  double offsetValue_;
};

// Inline, as it runs for every vertex. Both roundings to nearest even depend only on the bits
// below the cut and the bit above it, which arithmetic modulo 2^64 keeps while the cut lies below
// bit 63. The sum's cut is set by its binade, which the double sum d tells while d lies further
// from a power of two than the two can differ: 2^-51 for fl(i x step), 2^-62 for fl64(i x step)
// and 2^-53 |d| for d's own rounding; the margin is twice that.
inline double AngleRounding::Error(std::int32_t i) const {
  const UInt128 product = UInt128{static_cast<std::uint64_t>(i)} * stepMantissa_;
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  std::uint64_t productError = 0;  // fl64(i x step) - i x step in the step's units, modulo 2^64
  if (high != 0) {
    const int excess = 64 - std::countl_zero(high);
    const std::uint64_t unit = std::uint64_t{1} << excess;
    const std::uint64_t rest = low & (unit - 1);
    const std::uint64_t half = unit >> 1;
    productError = rest > half || (rest == half && (low & unit) != 0) ? unit - rest : -rest;
  }
  const double d = std::fabs(static_cast<double>(i) * stepValue_ + offsetValue_);
  const auto bits = std::bit_cast<std::uint64_t>(d);
  const int binade = static_cast<int>(bits >> 52) - 1023;
  const double binadeStart = std::bit_cast<double>(bits & (std::uint64_t{0x7FF} << 52));
  const double margin = 0x1p-49 + d * 0x1p-51;
  const int cut = binade - 63 - commonExponent_;  // theta's last bit in the common units
  if (!(d - binadeStart >= margin && 2 * binadeStart - d >= margin) || cut >= 63) {
    return WideError(i);
  }
  const std::uint64_t product64 = (low + productError) << productShift_;
  std::uint64_t sumError = 0;
  if (cut > 0) {
    const std::uint64_t exact = product64 + offsetLow_;
    const std::uint64_t unit = std::uint64_t{1} << cut;
    const std::uint64_t rest = exact & (unit - 1);
    const std::uint64_t half = unit >> 1;
    sumError = rest > half || (rest == half && (exact & unit) != 0) ? unit - rest : -rest;
  }
  const auto error = static_cast<std::int64_t>((productError << productShift_) + sumError);
  return static_cast<double>(error) * commonUnit_;
}

}  // namespace velkotvar
