#include "platform/Convert.h"

#include <optional>

#include "platform/Errors.h"

namespace velkotvar::platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> Parse(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  const auto rest = s.substr(i);
  const bool hex = rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X') ||
                   rest.starts_with("0x") || rest.starts_with("0X");
  if (hex) {
    i += rest[0] == '0' ? 2 : 1;
    const std::size_t first = i;
    std::uint32_t value = 0;
    for (; i < s.size(); ++i) {
      const int digit = HexDigit(s[i]);
      if (digit < 0) return std::nullopt;
      if (value > 0x0FFFFFFFu) return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    if (i == first) return std::nullopt;
    // Hexadecimal covers all 32 bits; the sign negates modulo 2^32.
    return static_cast<std::int32_t>(negative ? 0u - value : value);
  }

  const std::size_t first = i;
  std::int64_t magnitude = 0;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (s[i] - '0');
    if (magnitude > limit) return std::nullopt;
  }
  if (i == first) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  if (const auto value = Parse(text)) return *value;
  throw ConvertError(std::string(text));
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

}  // namespace velkotvar::platform
