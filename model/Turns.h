#pragma once

#include <numbers>

#include "platform/WideIntegers.h"

namespace velkotvar {

inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kTurnsPerRadian = 1 / kTwoPi;  // a product is cheaper than a quotient

// An angle in whole turns modulo 1, as a fixed-point fraction with 128 bits: wrapping at 2^128
// is reduction modulo 2 pi, exactly.
using Turns = UInt128;

// The turns of a double number of radians, |radians| < 2^60, within 2 units of 2^-128 turns: the
// reduction by 2 pi is exact (Payne and Hanek's, with 320 bits of 2 / pi).
Turns TurnsOf(double radians);

}  // namespace velkotvar
