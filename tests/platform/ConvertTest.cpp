/*
 * Checks text-to-integer conversion against a table of texts, and integer-to-text conversion
 * against a few values. A table row pairs a text with its 32-bit result or with nullopt, and a
 * single parameterized body serves both kinds: it compares the number, or it requires a
 * ConvertError that quotes the text. The rows are grouped by decimal range, blanks, hexadecimal
 * prefixes and texts that are no integer at all.
 */
#include "platform/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Errors.h"

namespace velkotvar::platform {
namespace {

struct ConvertCase {
  std::string text;
  std::optional<std::int32_t> expected;  // nullopt: not an integer
};

// Test names come from this, so keep them printable.
void PrintTo(const ConvertCase& c, std::ostream* os) {
  *os << '"';
  // Reading the bytes as unsigned keeps those from 0x80 up positive, so 0xC4 prints as \xc4 and
  // not as a sign-extended int.
  for (const unsigned char ch : c.text) {
    if (ch >= 0x20 && ch < 0x7f) {
      *os << ch;
    } else {
      *os << "\\x" << std::hex << int{ch} << std::dec;
    }
  }
  *os << '"';
}

class StrToIntTest : public testing::TestWithParam<ConvertCase> {};

TEST_P(StrToIntTest, ConvertsOrNamesTheWholeText) {
  const auto& c = GetParam();
  if (c.expected) {
    EXPECT_EQ(StrToInt(c.text), *c.expected);
    return;
  }
  try {
    StrToInt(c.text);
    FAIL() << "accepted";
  } catch (const ConvertError& e) {
    // The message has to quote the text unchanged, leading blanks and sign included, not just the
    // part where parsing stopped. The right side is a std::string, so contents are compared, not
    // pointers.
    EXPECT_EQ(e.what(), "'" + c.text + "' is not a valid integer value");
  }
}

// In the hexadecimal rows the digits fill 32 bits before the sign applies: $FFFFFFFF is -1, so
// -$FFFFFFFF is 1. Leading zeros do not count towards the width, but a ninth significant digit
// fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntTest,
    testing::Values(
        // decimal
        ConvertCase{"0", 0}, ConvertCase{"20", 20}, ConvertCase{"-7", -7}, ConvertCase{"+15", 15},
        ConvertCase{"007", 7}, ConvertCase{"2147483647", 2147483647},
        ConvertCase{"-2147483648", INT32_MIN}, ConvertCase{"2147483648", std::nullopt},
        ConvertCase{"-2147483649", std::nullopt}, ConvertCase{"99999999999999999999", std::nullopt},
        ConvertCase{"00000000000000000000042", 42},
        // blanks: spaces before, nothing after
        ConvertCase{"   20", 20}, ConvertCase{"  -3", -3}, ConvertCase{"20 ", std::nullopt},
        ConvertCase{"\t20", std::nullopt}, ConvertCase{"- 3", std::nullopt},
        ConvertCase{" ", std::nullopt},
        // hexadecimal, every prefix, all 32 bits as two's complement
        ConvertCase{"$20", 32}, ConvertCase{"x1f", 31}, ConvertCase{"X1F", 31},
        ConvertCase{"0x10", 16}, ConvertCase{"0XfF", 255}, ConvertCase{"-$10", -16},
        ConvertCase{"+$a", 10}, ConvertCase{"  $7FFFFFFF", 2147483647},
        ConvertCase{"$80000000", INT32_MIN}, ConvertCase{"$FFFFFFFF", -1},
        ConvertCase{"-$FFFFFFFF", 1}, ConvertCase{"$000000000001", 1},
        ConvertCase{"$100000000", std::nullopt}, ConvertCase{"$", std::nullopt},
        ConvertCase{"0x", std::nullopt}, ConvertCase{"$1g", std::nullopt},
        ConvertCase{"0x0x1", std::nullopt},
        // everything else
        ConvertCase{"", std::nullopt}, ConvertCase{"+", std::nullopt},
        ConvertCase{"-", std::nullopt}, ConvertCase{"abc", std::nullopt},
        ConvertCase{"12a", std::nullopt}, ConvertCase{"1.5", std::nullopt},
        ConvertCase{"1e3", std::nullopt}, ConvertCase{"--1", std::nullopt},
        ConvertCase{"0b11", std::nullopt}, ConvertCase{"1\n", std::nullopt},
        ConvertCase{"\xC4\x8D\xC3\xADslo", std::nullopt},
        ConvertCase{"\xEF\xBC\x91", std::nullopt}));  // a full-width digit is no digit

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(250), "250");
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
}

}  // namespace
}  // namespace velkotvar::platform
