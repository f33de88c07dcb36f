#include "model/AngleRounding.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/Avx2Clones.h"
#include "platform/BitCast.h"

namespace velkotvar {
namespace {

struct Binary {
  std::uint64_t mantissa;  // with the leading bit; 0 for zero
  int exponent;            // of the last bit
  int top;                 // of the leading bit
};

Binary BinaryOf(double x) {
  const auto bits = platform::BitCast<std::uint64_t>(std::fabs(x));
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

constexpr int kFinestExponent = -82;  // every step and offset here lies on this grid

constexpr double kConversionShift = 0x1.8p52;

}  // namespace

// The sum is formed on a grid fine enough to be exact while |offset| < 2^17; above, on one with
// two bits below theta's last (|theta| > |offset| / 2 there), and the product's bits that fall
// below it are folded into a sticky bit, which rounds the same way as they do.
AngleRounding::AngleRounding(double step, double offset) {
  const Binary s = BinaryOf(step);
  const Binary o = BinaryOf(offset);
  stepMantissa_ = s.mantissa;
  const int grid = o.mantissa == 0 ? s.exponent : std::max(kFinestExponent, o.top - 66);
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

// Theta never decreases as i grows (the step is positive and both roundings are monotone), nor
// does the product. So where the first and last vertex of a run have theta of one sign and in one
// binade, every vertex between them has too, and the same cut; and the same product width where
// the ends have. A run that straddles a change is halved, down to a few vertices.
VELKOTVAR_AVX2_CLONES void AngleRounding::Errors(std::span<double> out, std::int32_t first) const {
  constexpr std::size_t kFew = 8;
  if (out.empty()) return;
  const auto last = static_cast<std::int32_t>(first + static_cast<std::int32_t>(out.size()) - 1);
  const double firstSum = static_cast<double>(first) * stepValue_ + offsetValue_;
  const double lastSum = static_cast<double>(last) * stepValue_ + offsetValue_;
  const int cut = Cut(firstSum);
  const auto width = [this](std::int32_t i) {
    return std::bit_width(
        static_cast<std::uint64_t>((UInt128{static_cast<std::uint64_t>(i)} * stepMantissa_) >> 64));
  };
  const int excess = static_cast<int>(width(first));
  if (cut == kUnsure || Cut(lastSum) != cut || std::signbit(firstSum) != std::signbit(lastSum) ||
      static_cast<int>(width(last)) != excess) {
    if (out.size() <= kFew) {
      for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = Error(first + static_cast<std::int32_t>(k));
      }
    } else {
      const std::size_t half = out.size() / 2;
      Errors(out.first(half), first);
      Errors(out.subspan(half), first + static_cast<std::int32_t>(half));
    }
    return;
  }
  const int sumCut = std::max(cut, 0);
  if (excess == 0 && sumCut == 0) {  // neither rounding cuts anything off
    std::fill(out.begin(), out.end(), 0.0);
    return;
  }
  // Only the product's low 64 bits count once its width is known.
  std::uint64_t productLow = static_cast<std::uint64_t>(first) * stepMantissa_;
  if (sumCut <= 50 && excess + productShift_ <= 50) {
    // Each part of the error within 2^49 units, their sum within 2^50: kConversionShift plus the
    // error stays in [2^52, 2^53), where the last bit is worth 1, so the error converts exactly
    // by adding it to kConversionShift's bits. Unlike a conversion from 64-bit integers, this
    // vectorises.
    constexpr std::size_t kLanes = 8;  // whole groups vectorise
    const double unit = commonUnit_;   // not read again through `this`, which `out` might alias
    const auto convert = [unit](std::uint64_t units) {
      return (platform::BitCast<double>(platform::BitCast<std::uint64_t>(kConversionShift) +
                                        units) -
              kConversionShift) *
             unit;
    };
    std::array<std::uint64_t, kLanes> laneProducts;
    for (std::size_t lane = 0; lane < kLanes; ++lane) laneProducts[lane] = lane * stepMantissa_;
    std::size_t k = 0;
    for (; k + kLanes <= out.size(); k += kLanes) {
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        out[k + lane] = convert(ErrorUnits(productLow + laneProducts[lane], excess, sumCut));
      }
      productLow += kLanes * stepMantissa_;
    }
    for (; k < out.size(); ++k) {
      out[k] = convert(ErrorUnits(productLow, excess, sumCut));
      productLow += stepMantissa_;
    }
    return;
  }
  for (double& error : out) {
    error = static_cast<double>(static_cast<std::int64_t>(ErrorUnits(productLow, excess, sumCut))) *
            commonUnit_;
    productLow += stepMantissa_;
  }
}

}  // namespace velkotvar
