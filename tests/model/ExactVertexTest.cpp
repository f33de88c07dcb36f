// The exact vertex maths against an independent oracle at 256 bits and, where the machine has
// it, against the x87's own extended arithmetic.

#include "model/ExactVertex.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "NearTies.h"
#include "VertexOracle.h"
#include "model/AngleRounding.h"
#include "platform/BitCast.h"

namespace velkotvar {
namespace {

struct Sample {
  std::int32_t sides, i, radius, angle;
  std::int64_t count;
};

void PrintTo(const Sample& s, std::ostream* os) {
  *os << "vertex " << s.i << " of " << s.sides << ", radius " << s.radius << ", " << s.angle
      << " x " << s.count << " degrees";
}

// Sides up to a million, radii of either sign up to 2^31 - 1, rotation counts small, up to 1e12
// and anything in 64 bits.
std::vector<Sample> RandomSamples(int count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  std::vector<Sample> samples;
  for (int k = 0; k < count; ++k) {
    Sample s{};
    s.sides = static_cast<std::int32_t>(std::exp(uniform(std::log(3.0), std::log(1e6))));
    s.i = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(s.sides));
    s.radius = static_cast<std::int32_t>(std::exp(uniform(0, 21.487)));  // below ln(2^31 - 1)
    if (random() % 2 == 0) s.radius = -s.radius;
    s.angle = static_cast<std::int32_t>(random() % 721) - 360;
    const std::int64_t counts[] = {static_cast<std::int64_t>(random() % 100),
                                   static_cast<std::int64_t>(uniform(0, 1e12)),
                                   static_cast<std::int64_t>(random())};
    s.count = counts[k % 3];
    samples.push_back(s);
  }
  return samples;
}

// Vertices whose radius x sin or radius x cos lies within 2^-widthBits of a half-integer, at
// rotation counts below countLimit (0: any 64-bit count). From 38 bits on the 64-bit product is the
// half-integer itself, exactly: it then rounds to the even neighbour. That takes |value| >= 1/2:
// the value is then units x 2^-64 exactly, and the product, at least 2^27, lies within half its
// ulp of the half-integer.
std::vector<Sample> TieSamples(int count, std::uint64_t seed, int widthBits,
                               std::uint64_t countLimit) {
  const bool exact = widthBits >= 38;
  std::mt19937_64 random(seed);
  std::vector<Sample> samples;
  while (static_cast<int>(samples.size()) < count) {
    Sample s{};
    s.sides = static_cast<std::int32_t>(3 + random() % 100000);
    s.i = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(s.sides));
    s.angle = static_cast<std::int32_t>(1 + random() % 360);
    const std::uint64_t turns = random();
    s.count = static_cast<std::int64_t>(countLimit == 0 ? turns : turns % countLimit);
    const double step = ExactAngleStep(s.sides);
    const double offset = ExactRotationOffset(s.angle, s.count);
    const auto value = oracle::SineOrCosine(s.i, step, offset, samples.size() % 2 != 0);
    if (exact && value.units >> 63 == 0) continue;
    const auto radius = NearTieRadius(value.units, widthBits);
    if (!radius) continue;
    s.radius = exact && value.negative ? -*radius : *radius;
    // The product's own rounding may take a near tie a little further: up to twice the width.
    EXPECT_LE(oracle::TieDistance(s.i, step, offset, s.radius),
              exact ? 0.0 : std::ldexp(1.0, 1 - widthBits))
        << testing::PrintToString(s);
    samples.push_back(s);
  }
  return samples;
}

// Multiples of 30 degrees with odd radii: sin or cos is a hair from 1/2 or from 0, and the 64-bit
// product may round onto the half-integer itself, which then goes to the even neighbour.
std::vector<Sample> ThirtyDegreeSamples() {
  std::vector<Sample> samples;
  for (const std::int32_t sides : {3, 6, 12, 24, 360, 3600}) {
    for (const std::int32_t radius : {21, 999, 123457, 1048575, 2147483647}) {
      for (std::int32_t i = 0; i < std::min(sides, 13); ++i) {
        samples.push_back({sides, i, radius, 30, 1});
        samples.push_back({sides, i, -radius, 0, 0});
      }
    }
  }
  return samples;
}

// Near ties where glibc's sincosl, one ulp off, rounds the product the other way.
std::vector<Sample> SincoslMisroundedSamples() {
  return {{13193, 11099, 386818933, 99, 8808479510470590},
          {827296, 54612, 675704264, 66, 18608799785225},
          {669324, 596952, 2114248271, 323, 176735840520088},
          {230323, 196982, 1569065112, 336, 690622117}};
}

std::vector<Sample> AllSamples() {
  std::vector<Sample> samples = RandomSamples(3000, 20261215);
  for (const auto& s : SincoslMisroundedSamples()) samples.push_back(s);
  for (const auto& s : TieSamples(60, 99, 31, 1000000000000)) samples.push_back(s);
  for (const auto& s : TieSamples(20, 12, 38, 0)) samples.push_back(s);
  for (const auto& s : ThirtyDegreeSamples()) samples.push_back(s);
  return samples;
}

TEST(ExactVertexAgainstOracle, AngleStepsAreTheRoundedQuotients) {
  std::vector<std::int32_t> sides = {1,  2,   3,    4,     5,      6,       7,        8,
                                     12, 360, 1000, 65536, 999999, 1000000, 268435455};
  std::mt19937 random(5);
  for (int k = 0; k < 200; ++k)
    sides.push_back(static_cast<std::int32_t>(1 + random() % 268435455));
  for (const std::int32_t n : sides) {
    EXPECT_EQ(platform::BitCast<std::uint64_t>(ExactAngleStep(n)),
              platform::BitCast<std::uint64_t>(oracle::AngleStep(n)))
        << n << " sides";
  }
}

TEST(ExactVertexAgainstOracle, RotationOffsetsAreTheRoundedProducts) {
  struct Turn {
    std::int32_t angle;
    std::int64_t count;
  };
  std::vector<Turn> turns = {{0, 0},
                             {1, 1},
                             {45, 1},
                             {-359, 987654321},
                             {1, 180},
                             {360, 3667},
                             {360, 1000000000000},
                             {4, 9000000000000000000},
                             {360, 9000000000000000000},
                             {-1, INT64_MIN},
                             {1, INT64_MAX}};
  std::mt19937_64 random(11);
  for (int k = 0; k < 300; ++k) {
    turns.push_back({static_cast<std::int32_t>(random() % 721) - 360,
                     static_cast<std::int64_t>(random() >> (random() % 64))});
  }
  for (const auto& t : turns) {
    EXPECT_EQ(platform::BitCast<std::uint64_t>(ExactRotationOffset(t.angle, t.count)),
              platform::BitCast<std::uint64_t>(oracle::RotationOffset(t.angle, t.count)))
        << t.angle << " x " << t.count;
  }
}

TEST(ExactVertexAgainstOracle, VerticesAreTheRoundedProducts) {
  for (const Sample& s : AllSamples()) {
    const double step = ExactAngleStep(s.sides);
    const double offset = ExactRotationOffset(s.angle, s.count);
    const VertexPoint exact = ExactVertex(s.i, step, offset, s.radius);
    const VertexPoint expected = oracle::Vertex(s.i, step, offset, s.radius);
    ASSERT_TRUE(exact.X == expected.X && exact.Y == expected.Y)
        << testing::PrintToString(s) << ": (" << exact.X << ", " << exact.Y << "), the oracle ("
        << expected.X << ", " << expected.Y << ")";
  }
}

// The error of theta's two roundings, found in integers, against MPFR's own 64-bit rounding.
TEST(AngleRounding, MatchesTheRoundingsOfMpfr) {
  struct Angle {
    std::int32_t i;
    double step, offset;
  };
  std::vector<Angle> angles = {{0, 0x1p-30, 0},
                               {1, 0x1p-30, 0},
                               {3, 2.0943951023931957, 0},  // sums that tie: to even, down and up
                               {1, 0x1p-9, 0x1p55},
                               {3, 0x1p-9, 0x1p55},
                               {1, 0x1p-9 + 0x1p-61, 0x1p55},  // just above the tie
                               {1, 0x1p-9 + 0x1p-61, -0x1p55},
                               {2147483647, 0x1.fffffffffffffp-29, -7.9},
                               {1, 0.5, -0.5},
                               {1, 0.5 + 0x1p-53, -0.5},  // cancellation
                               {1000, 0.0062831853071795866, -6.2831853071795866},
                               {3, 1.0, 0x1p-29}};
  // Products i x step that tie at 64 bits: the step's low bits solve i x step = 2^(e-1) mod 2^e,
  // e the bits past 64 of the product.
  std::mt19937_64 random(3);
  int ties = 0;
  for (int k = 0; ties < 20; ++k) {
    const auto i = static_cast<std::int32_t>((4096 + random() % 8192) | 1);
    std::uint64_t inverse = 1;  // of i modulo 2^64, by Newton's iteration
    for (int n = 0; n < 6; ++n) inverse *= 2 - static_cast<std::uint64_t>(i) * inverse;
    const int excess = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(i))) + 53 - 64;
    const std::uint64_t lowMask = (std::uint64_t{1} << excess) - 1;
    const std::uint64_t low = ((std::uint64_t{1} << (excess - 1)) * inverse) & lowMask;
    const std::uint64_t mantissa =
        ((random() | (std::uint64_t{1} << 52)) & ~lowMask & ((std::uint64_t{1} << 53) - 1)) | low;
    const UInt128 product = UInt128{mantissa} * static_cast<std::uint64_t>(i);
    if ((product >> (63 + excess)) != 1) continue;  // a bit shorter than supposed
    angles.push_back({i, std::ldexp(static_cast<double>(mantissa), -64),
                      k % 2 == 0 ? 0.0 : ExactRotationOffset(1, k)});
    ++ties;
  }
  for (int k = 0; k < 20000; ++k) {
    const auto sides = static_cast<std::int32_t>(3 + random() % (k % 2 == 0 ? 1000 : 268435455));
    const double step = ExactAngleStep(sides);
    const auto i = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(6.28 / step));
    const double offset = ExactRotationOffset(static_cast<std::int32_t>(random() % 721) - 360,
                                              static_cast<std::int64_t>(random() >> (k % 64)));
    if (offset != 0 && std::fabs(offset) < 0x1p-29) continue;
    angles.push_back({i, step, offset});
  }
  mpfr_t theta, exact;
  mpfr_inits2(512, theta, exact, static_cast<mpfr_ptr>(nullptr));
  for (const auto& a : angles) {
    mpfr_set_prec(theta, 64);
    mpfr_set_d(theta, a.step, MPFR_RNDN);
    mpfr_mul_si(theta, theta, a.i, MPFR_RNDN);
    mpfr_add_d(theta, theta, a.offset, MPFR_RNDN);
    mpfr_set_d(exact, a.step, MPFR_RNDN);
    mpfr_mul_si(exact, exact, a.i, MPFR_RNDN);
    mpfr_add_d(exact, exact, a.offset, MPFR_RNDN);
    mpfr_sub(exact, theta, exact, MPFR_RNDN);  // exact at 512 bits
    const double expected = mpfr_get_d(exact, MPFR_RNDN);
    const AngleRounding rounding(a.step, a.offset);
    EXPECT_EQ(platform::BitCast<std::uint64_t>(rounding.Error(a.i)),
              platform::BitCast<std::uint64_t>(expected))
        << "i " << a.i << ", step " << a.step << ", offset " << a.offset;
    EXPECT_EQ(platform::BitCast<std::uint64_t>(rounding.WideError(a.i)),
              platform::BitCast<std::uint64_t>(expected))
        << "i " << a.i << ", step " << a.step << ", offset " << a.offset << ", wide";
  }
  mpfr_clears(theta, exact, static_cast<mpfr_ptr>(nullptr));
}

// Runs of consecutive indices, as blocks of vertices take them, against the 128-bit computation
// one by one: runs from awkward indices, across a change of theta's binade or sign, across the
// index where i x step outgrows 64 bits, and with theta's last bit low, high and too high for
// 64-bit arithmetic.
TEST(AngleRounding, RunsMatchTheWideComputation) {
  struct Offset {
    double offset;
    double crossing;  // the angle from the offset to a power of two or zero, if theta gets there
  };
  const Offset offsets[] = {{0, 1},          {0.3, 0.2},       {-2, 2},
                            {3e-9, 0.5},     {0x1p17 - 3, 3},  {-0x1p40 - 3, 3},
                            {0x1p52 + 2, 0}, {0x1p57 - 16, 0}, {-0x1p57 + 16, 0}};
  const std::size_t sizes[] = {1, 7, 9, 61, 64, 67, 130};
  std::size_t n = 0;
  for (const std::int32_t sides : {3, 1000, 12289, 999983, 268435455}) {
    const double step = ExactAngleStep(sides);
    const auto end = static_cast<std::int64_t>(7.9 / step);  // where the integer method holds
    // i x step in units of its last bit outgrows 64 bits here
    const auto wide = static_cast<std::int64_t>(0x1p64 / std::ldexp(step, 52 - std::ilogb(step)));
    for (const Offset& o : offsets) {
      std::vector<std::int64_t> firsts;
      for (int k = 2; k < 31; ++k) firsts.push_back((std::int64_t{1} << k) - 3);
      firsts.push_back(wide - 33);
      if (o.crossing != 0) firsts.push_back(static_cast<std::int64_t>(o.crossing / step) - 70);
      const AngleRounding rounding(step, o.offset);
      for (const std::int64_t first : firsts) {
        const std::size_t size = sizes[n++ % std::size(sizes)];
        if (first < 0 || first + static_cast<std::int64_t>(size) > end) continue;
        std::vector<double> errors(size);
        rounding.Errors(errors, static_cast<std::int32_t>(first));
        for (std::size_t k = 0; k < size; ++k) {
          const auto i = static_cast<std::int32_t>(first + static_cast<std::int64_t>(k));
          ASSERT_EQ(platform::BitCast<std::uint64_t>(errors[k]),
                    platform::BitCast<std::uint64_t>(rounding.WideError(i)))
              << "vertex " << i << " of a run from " << first << ", " << sides << " sides, offset "
              << o.offset;
        }
      }
    }
  }
}

#if LDBL_MANT_DIG == 64
// The x87 computation as an oracle: its arithmetic is the definition's, its sine is glibc's
// sincosl, within an ulp but not always correctly rounded.
struct X87Vertex {
  long double theta;
  long double sine;
  long double cosine;
  VertexPoint point;
};

X87Vertex ComputeX87(std::int32_t i, double step, double offset, std::int32_t radius) {
  X87Vertex v{};
  v.theta = i * static_cast<long double>(step) + offset;
  sincosl(v.theta, &v.sine, &v.cosine);
  const long double r = radius;
  v.point = {static_cast<std::int32_t>(llrintl(v.sine * r)),
             static_cast<std::int32_t>(llrintl(v.cosine * r))};
  return v;
}

// The correctly rounded 64-bit sine or cosine of theta.
long double CorrectlyRounded(long double theta, bool cosine) {
  mpfr_t x;
  mpfr_init2(x, 64);
  mpfr_set_ld(x, theta, MPFR_RNDN);
  if (cosine) {
    mpfr_cos(x, x, MPFR_RNDN);
  } else {
    mpfr_sin(x, x, MPFR_RNDN);
  }
  const long double value = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  return value;
}

TEST(ExactVertexAgainstX87, AgreesWhereverSincoslIsCorrectlyRounded) {
  constexpr long double kTwoPi = 6.283185307179586477L;
  constexpr long double kPi = 3.1415926535897932385L;
  std::vector<Sample> samples = AllSamples();
  for (const auto& s : RandomSamples(100000, 77)) samples.push_back(s);
  int explained = 0;
  for (const Sample& s : samples) {
    const double step = ExactAngleStep(s.sides);
    const double offset = ExactRotationOffset(s.angle, s.count);
    ASSERT_EQ(step, static_cast<double>(kTwoPi / s.sides)) << s.sides << " sides";
    const auto turnDegrees = static_cast<std::int64_t>(static_cast<std::uint64_t>(s.angle) *
                                                       static_cast<std::uint64_t>(s.count));
    ASSERT_EQ(offset, static_cast<double>(turnDegrees * kPi / 180.0f)) << testing::PrintToString(s);
    const VertexPoint exact = ExactVertex(s.i, step, offset, s.radius);
    const X87Vertex x87 = ComputeX87(s.i, step, offset, s.radius);
    if (exact.X == x87.point.X && exact.Y == x87.point.Y) continue;
    // Only a sine or cosine that sincosl rounds the other way may tell them apart.
    if (exact.X != x87.point.X) {
      EXPECT_NE(x87.sine, CorrectlyRounded(x87.theta, false)) << testing::PrintToString(s);
    }
    if (exact.Y != x87.point.Y) {
      EXPECT_NE(x87.cosine, CorrectlyRounded(x87.theta, true)) << testing::PrintToString(s);
    }
    ++explained;
  }
  RecordProperty("VerticesCompared", static_cast<int>(samples.size()));
  RecordProperty("DifferingWhereSincoslIsOff", explained);
}
#endif

}  // namespace
}  // namespace velkotvar
