#pragma once

namespace velkotvar {

// 128-bit integers, which GCC and Clang have on every 64-bit target we build for; exact products
// of two 64-bit numbers need them.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

}  // namespace velkotvar
