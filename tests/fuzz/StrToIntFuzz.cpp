// Text to integer against an oracle built another way: the C library reads the digits, and the
// rules it does not share (blanks, sign, prefixes, nothing after the digits, the ranges) are
// spelled out here.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Convert.h"
#include "platform/Errors.h"

namespace {

void Check(bool ok, const char* what, const std::string& text) {
  if (ok) return;
  std::fprintf(stderr, "%s for a text of %zu bytes\n", what, text.size());
  std::abort();
}

std::optional<std::int32_t> Oracle(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(start);
  const bool negative = rest.front() == '-';
  if (negative || rest.front() == '+') rest.remove_prefix(1);

  int base = 10;
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) {
      base = 16;
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  if (rest.empty()) return std::nullopt;
  for (const char c : rest) {
    const int ch = static_cast<unsigned char>(c);
    if (!(base == 16 ? std::isxdigit(ch) : std::isdigit(ch))) return std::nullopt;
  }
  // Past the leading zeros, more digits than 2^32 has in the base are out of range at once.
  rest.remove_prefix(std::min(rest.find_first_not_of('0'), rest.size()));
  if (rest.size() > (base == 16 ? 8u : 10u)) return std::nullopt;
  const std::string digits(rest);
  const unsigned long long magnitude =
      digits.empty() ? 0 : std::strtoull(digits.c_str(), nullptr, base);

  if (base == 16) {
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<std::int32_t>(negative ? ~bits + 1u : bits);
  }
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
  const auto value = static_cast<long long>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velkotvar::platform;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = Oracle(text);
  try {
    const std::int32_t value = StrToInt(text);
    Check(expected.has_value(), "accepted a text the oracle rejects", text);
    Check(value == *expected, "value differs from the oracle's", text);
    Check(StrToInt(IntToStr(value)) == value, "IntToStr does not read back", text);
  } catch (const ConvertError& e) {
    Check(!expected.has_value(), "rejected a text the oracle accepts", text);
    Check(e.Message() == "'" + text + "' is not a valid integer value",
          "the message does not name the whole text", text);
  }
  return 0;
}
