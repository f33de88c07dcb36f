#include "model/AngleRounding.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace velkotvar {
namespace {

struct Binary {
  std::uint64_t mantissa;  // with the leading bit; 0 for zero
  int exponent;            // of the last bit
  int top;                 // of the leading bit
};

Binary BinaryOf(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(std::fabs(x));
  if (bits == 0) return {0, 0, 0};
  const int biased = static_cast<int>(bits >> 52);
  return {(bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52), biased - 1075,
          biased - 1023};
}

// x rounded to 64 significant bits, to nearest even, in the same units. Every x here is below
// 2^100, so the bits cut off lie in its lower half.
UInt128 RoundTo64(UInt128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  if (high == 0) return x;
  const int excess = 64 - std::countl_zero(high);
  const std::uint64_t unit = std::uint64_t{1} << excess;
  const std::uint64_t rest = static_cast<std::uint64_t>(x) & (unit - 1);
  const std::uint64_t half = unit >> 1;
  const UInt128 kept = x - rest;
  return rest > half || (rest == half && (static_cast<std::uint64_t>(kept) & unit) != 0)
             ? kept + unit
             : kept;
}

// Exactly when |x| < 2^85, as the sum of two exact parts rounded once.
double ToDouble(Int128 x) {
  const auto high = static_cast<std::int64_t>(x >> 32);
  const auto low = static_cast<std::uint32_t>(x);
  return static_cast<double>(high) * 0x1p32 + static_cast<double>(low);
}

constexpr int FinestExponent = -82;  // every step and offset here lies on this grid

}  // namespace

// The sum is formed on a grid fine enough to be exact while |offset| < 2^17; above, on one with
// two bits below theta's last (|theta| > |offset| / 2 there), and the product's bits that fall
// below it are folded into a sticky bit, which rounds the same way as they do.
AngleRounding::AngleRounding(double step, double offset) {
  const Binary s = BinaryOf(step);
  const Binary o = BinaryOf(offset);
  stepMantissa_ = s.mantissa;
  const int grid = o.mantissa == 0 ? s.exponent : std::max(FinestExponent, o.top - 66);
  gridShift_ = grid - s.exponent;
  gridMask_ = gridShift_ > 0 ? (UInt128{1} << gridShift_) - 1 : 0;
  const auto offsetMagnitude = static_cast<Int128>(UInt128{o.mantissa} << (o.exponent - grid));
  offsetUnits_ = offset < 0 ? -offsetMagnitude : offsetMagnitude;
  const int finer = std::min(grid, s.exponent);
  errorShiftOfSum_ = grid - finer;
  errorShiftOfProduct_ = s.exponent - finer;
  errorUnit_ = std::ldexp(1.0, finer);

  commonExponent_ = o.mantissa == 0 ? s.exponent : std::min(s.exponent, o.exponent);
  productShift_ = s.exponent - commonExponent_;
  const int offsetShift = o.exponent - commonExponent_;
  const std::uint64_t offsetLow = offsetShift < 64 ? o.mantissa << offsetShift : 0;
  offsetLow_ = offset < 0 ? -offsetLow : offsetLow;
  commonUnit_ = std::ldexp(1.0, commonExponent_);
  stepValue_ = step;
  offsetValue_ = offset;
}

double AngleRounding::WideError(std::int32_t i) const {
  const UInt128 product = UInt128{static_cast<std::uint64_t>(i)} * stepMantissa_;
  const UInt128 product64 = RoundTo64(product);
  const UInt128 onGrid = gridShift_ > 0
                             ? (product64 >> gridShift_) | UInt128{(product64 & gridMask_) != 0}
                             : product64 << -gridShift_;
  const Int128 sum = offsetUnits_ + static_cast<Int128>(onGrid);
  const Int128 theta = sum < 0 ? -static_cast<Int128>(RoundTo64(static_cast<UInt128>(-sum)))
                               : static_cast<Int128>(RoundTo64(static_cast<UInt128>(sum)));
  const auto error =
      static_cast<Int128>((static_cast<UInt128>(theta - offsetUnits_) << errorShiftOfSum_) -
                          (product << errorShiftOfProduct_));
  return ToDouble(error) * errorUnit_;
}

}  // namespace velkotvar
