#pragma once

#include <bit>
#include <type_traits>

namespace velkotvar::platform {

// std::bit_cast, where the standard library has it; emscripten 3.1.6's (libc++ 13) has not, and
// its compiler's builtin is the same operation.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace velkotvar::platform
