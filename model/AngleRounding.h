#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "model/Turns.h"
#include "platform/BitCast.h"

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

  // Error(first + k) into out[k] for every k: mostly with the widths of the roundings found once.
  void Errors(std::span<double> out, std::int32_t first) const;

 private:
  static constexpr int kUnsure = 64;
  // Where theta's last bit lies in the common units, from the double sum i x step + offset; or
  // kUnsure where that sum lies too near a power of two or the bit too high.
  int Cut(double sum) const;
  std::uint64_t ErrorUnits(std::uint64_t productLow, int excess, int sumCut) const;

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

// x rounded to nearest even at bit `cut` (0 to 63) less x, modulo 2^64; without a branch, as
// the bits below the cut are as good as random.
inline std::uint64_t RoundingError(std::uint64_t x, int cut) {
  const std::uint64_t unit = std::uint64_t{1} << cut;
  const std::uint64_t odd = (x >> cut) & static_cast<std::uint64_t>(cut > 0);  // ties to even
  const std::uint64_t kept = (x + ((unit - 1) >> 1) + odd) & ~(unit - 1);
  return kept - x;
}

// Inline, as it runs for every vertex. Both roundings to nearest even depend only on the bits
// below the cut and the bit above it, which arithmetic modulo 2^64 keeps while the cut lies below
// bit 63. The sum's cut is set by its binade, which the double sum d tells while d lies further
// from a power of two than the two can differ: 2^-51 for fl(i x step), 2^-62 for fl64(i x step)
// and 2^-53 |d| for d's own rounding; the margin is twice that.
inline int AngleRounding::Cut(double sum) const {
  const double d = std::fabs(sum);
  const auto bits = platform::BitCast<std::uint64_t>(d);
  const int binade = static_cast<int>(bits >> 52) - 1023;
  const double binadeStart = platform::BitCast<double>(bits & (std::uint64_t{0x7FF} << 52));
  const double margin = 0x1p-49 + d * 0x1p-51;
  const int cut = binade - 63 - commonExponent_;  // theta's last bit in the common units
  if (!(d - binadeStart >= margin && 2 * binadeStart - d >= margin) || cut >= 63) return kUnsure;
  return cut;
}

// The error in the common units, modulo 2^64. `excess`: the bits of the product i x step past 64,
// which its rounding cuts off; `sumCut`: the sum's cut, or 0 where it cuts nothing off.
inline std::uint64_t AngleRounding::ErrorUnits(std::uint64_t productLow, int excess,
                                               int sumCut) const {
  // fl64(i x step) - i x step in the step's units
  const std::uint64_t productError = RoundingError(productLow, excess);
  const std::uint64_t sumError =
      RoundingError(((productLow + productError) << productShift_) + offsetLow_, sumCut);
  return (productError << productShift_) + sumError;
}

inline double AngleRounding::Error(std::int32_t i) const {
  const int cut = Cut(static_cast<double>(i) * stepValue_ + offsetValue_);
  if (cut == kUnsure) return WideError(i);
  const UInt128 product = UInt128{static_cast<std::uint64_t>(i)} * stepMantissa_;
  const std::uint64_t units =
      ErrorUnits(static_cast<std::uint64_t>(product),
                 static_cast<int>(std::bit_width(static_cast<std::uint64_t>(product >> 64))),
                 std::max(cut, 0));
  return static_cast<double>(static_cast<std::int64_t>(units)) * commonUnit_;
}

}  // namespace velkotvar
