#include "model/Turns.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/BitCast.h"

namespace velkotvar {
namespace {

// floor(2 / pi x 2^320), most significant word first.
constexpr std::array<std::uint64_t, 5> kTwoOverPi = {0xA2F9836E4E441529, 0xFC2757D1F534DDC0,
                                                     0xDB6295993C439041, 0xFE5163ABDEBBC561,
                                                     0xB7246E3A424DD2E0};
constexpr int kTwoOverPiBitCount = 320;

// Bits low .. low + 63 of floor(2 / pi x 2^320), bit 0 being its last.
std::uint64_t TwoOverPiBits(int low) {
  const auto word = [](int index) {
    return index < static_cast<int>(kTwoOverPi.size()) ? kTwoOverPi[kTwoOverPi.size() - 1 - index]
                                                       : std::uint64_t{0};
  };
  const int index = low / 64;
  const int bit = low % 64;
  if (bit == 0) return word(index);
  return (word(index) >> bit) | (word(index + 1) << (64 - bit));
}

}  // namespace

Turns TurnsOf(double radians) {
  if (radians == 0) return 0;
  const auto bits = platform::BitCast<std::uint64_t>(std::fabs(radians));
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exponent = static_cast<int>(bits >> 52) - 1075;  // |radians| = mantissa x 2^exponent
  // turns x 2^128 = mantissa x 2^(exponent + 126) x 2 / pi. Only the window
  // floor(2 / pi x 2^k) modulo 2^192, k = exponent + 126 + 64, matters: the higher bits add whole
  // turns, the lower ones less than 2^-64 units each.
  const int k = exponent + 126 + 64;
  Turns turns = 0;
  if (k > 0) {
    const int low = kTwoOverPiBitCount - k;
    const UInt128 p0 = UInt128{mantissa} * TwoOverPiBits(low);
    const UInt128 p1 = UInt128{mantissa} * TwoOverPiBits(low + 64);
    const UInt128 p2 = UInt128{mantissa} * TwoOverPiBits(low + 128);
    turns = (p0 >> 64) + p1 + (p2 << 64);
  }
  return radians < 0 ? -turns : turns;
}

}  // namespace velkotvar
