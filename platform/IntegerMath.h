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

// Largest s with s * s <= n, for 0 <= n < 2^62 in 64 bits and 0 <= n < 2^127 - 2^96 in 128 (so
// (s + 1)^2 cannot overflow). A double's root is only a first guess, within s 2^-52 of the true
// one: below one for 64-bit n, within one after a Newton step for wider n. The loops make it
// exact. (No long double: on wasm32 it is a 128-bit float done in software, and clang 19 crashes
// folding its root.)
template <typename T>
T Isqrt(T n) {
  auto s = static_cast<T>(std::sqrt(static_cast<double>(n)));
  if constexpr (sizeof(T) > 8) {
    if (s > 0) s = (s + n / s) / 2;
  }
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

}  // namespace velkotvar::platform
