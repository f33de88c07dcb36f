#pragma once

#include <cmath>

namespace velkotvar::platform {

// Divisions rounding down and up; b > 0. The products q * b cannot overflow: |q * b| <= |a|.
template <typename T>
T FloorDiv(T a, T b) {
  const T q = a / b;
  return q * b > a ? q - 1 : q;
}

template <typename T>
T CeilDiv(T a, T b) {
  const T q = a / b;
  return q * b < a ? q + 1 : q;
}

// Largest s with s * s <= n, for 0 <= n < 2^127 - 2^96 (so (s + 1)^2 cannot overflow). The
// floating-point root is only a first guess; the loops make it exact.
template <typename T>
T Isqrt(T n) {
  auto s = static_cast<T>(std::sqrt(static_cast<long double>(n)));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace velkotvar::platform
