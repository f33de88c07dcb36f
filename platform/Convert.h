#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkotvar::platform {

// Text to a 32-bit integer: leading spaces, one optional sign, then decimal digits or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Nothing may follow the digits. Decimal must fit in
// int32; hexadecimal may use all 32 bits and reads as two's complement.
// Throws ConvertError naming the whole text.
std::int32_t StrToInt(std::string_view text);

std::string IntToStr(std::int64_t value);

}  // namespace velkotvar::platform
