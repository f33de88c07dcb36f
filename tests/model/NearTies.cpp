#include "NearTies.h"

namespace velkotvar {
namespace {

// The least x >= 0 with low <= a x mod m <= high, for 0 <= low <= high < m: a Euclid-like
// descent, each step swapping the roles of a and m.
std::optional<UInt128> LeastInRange(UInt128 a, UInt128 m, UInt128 low, UInt128 high) {
  if (low == 0) return 0;
  a %= m;
  if (a == 0) return std::nullopt;
  const UInt128 k = (low + a - 1) / a;
  if (a * k <= high) return k;
  const auto y = LeastInRange(m % a, a, (a - high % a) % a, (a - low % a) % a);
  if (!y) return std::nullopt;
  return (low + m * *y + a - 1) / a;
}

}  // namespace

std::optional<std::int32_t> NearTieRadius(UInt128 units, int widthBits) {
  const UInt128 turn = UInt128{1} << 64;
  const UInt128 a = units;
  const std::int64_t first = std::int64_t{1} << 28;
  const UInt128 start = a * static_cast<UInt128>(first) % turn;
  const UInt128 half = UInt128{1} << 63;
  const UInt128 width = UInt128{1} << (64 - widthBits);
  const UInt128 low = (half - width - start) % turn;
  const UInt128 high = (half + width - start) % turn;
  std::optional<UInt128> x;
  if (low <= high) {
    x = LeastInRange(a, turn, low, high);
  } else {
    x = LeastInRange(a, turn, 0, high);
    const auto upper = LeastInRange(a, turn, low, turn - 1);
    if (!x || (upper && *upper < *x)) x = upper;
  }
  if (!x || *x >= UInt128{2147483647 - first}) return std::nullopt;
  return static_cast<std::int32_t>(first + static_cast<std::int64_t>(*x));
}

}  // namespace velkotvar
