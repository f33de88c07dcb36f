#include "platform/IntegerMath.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/WideIntegers.h"

namespace velkotvar::platform {
namespace {

// Around squares, where a first guess off by one shows, and at the top of each type's domain,
// where a guess off by more would overflow or loop long.
template <typename T>
void ExpectExactAround(T root) {
  const T square = root * root;
  EXPECT_EQ(Isqrt(square), root);
  EXPECT_EQ(Isqrt(square - 1), root - 1);
  EXPECT_EQ(Isqrt(square + 1), root);
  EXPECT_EQ(Isqrt(square + 2 * root), root);  // (root + 1)^2 - 1
}

TEST(IsqrtTest, ExactAroundSquaresOf64BitValues) {
  EXPECT_EQ(Isqrt(std::int64_t{0}), 0);
  EXPECT_EQ(Isqrt(std::int64_t{1}), 1);
  EXPECT_EQ(Isqrt(std::int64_t{3}), 1);
  for (const std::int64_t root : {std::int64_t{2}, std::int64_t{3}, std::int64_t{1} << 20,
                                  (std::int64_t{1} << 29) + 12345, (std::int64_t{1} << 31) - 1}) {
    ExpectExactAround(root);
  }
}

TEST(IsqrtTest, ExactAroundSquaresOf128BitValues) {
  // Roots whose squares a double cannot hold exactly, up to the largest whose neighbours all lie
  // in the domain, below 2^127 - 2^96.
  const Int128 largest = Int128{0xb504f33344d9714fULL};
  for (const Int128 root : {(Int128{1} << 32) + 1, (Int128{1} << 53) + 1, (Int128{1} << 62) - 1,
                            (Int128{1} << 63) + 12345, largest}) {
    ExpectExactAround(root);
  }
  const Int128 top = 2 * ((Int128{1} << 126) - (Int128{1} << 95)) - 1;
  const Int128 s = Isqrt(top);
  EXPECT_LE(s * s, top);
  EXPECT_GT((s + 1) * (s + 1), top);
}

}  // namespace
}  // namespace velkotvar::platform
