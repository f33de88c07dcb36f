#include "VertexOracle.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>

namespace velkotvar::oracle {
namespace {

constexpr mpfr_prec_t kWide = 256;
constexpr mpfr_prec_t kMantissa = 64;

class Number {
 public:
  Number() { mpfr_init2(value_, kWide); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr operator*() { return value_; }

 private:
  mpfr_t value_;
};

// Rounds a wide result to 64 bits; ternary is the wide operation's, 0 when it was exact.
void RoundExact(Number& x, int ternary) {
  EXPECT_EQ(ternary, 0) << "not exact at 256 bits";
  mpfr_prec_round(*x, kMantissa, MPFR_RNDN);
  mpfr_prec_round(*x, kWide, MPFR_RNDN);  // back to the wide precision, exactly
}

// Rounds a wide result to 64 bits; when the wide operation was not exact (ternary != 0), after
// checking that its approximation, within half an ulp at 256 bits, decides the rounding.
void RoundApproximation(Number& x, int ternary) {
  if (ternary != 0) {
    EXPECT_TRUE(mpfr_can_round(*x, kWide - 1, MPFR_RNDN, MPFR_RNDZ, kMantissa + 1))
        << "the 64-bit rounding is not decided at 256 bits";
  }
  mpfr_prec_round(*x, kMantissa, MPFR_RNDN);
  mpfr_prec_round(*x, kWide, MPFR_RNDN);
}

double ToDouble(Number& x) { return mpfr_get_d(*x, MPFR_RNDN); }

void TwoPi(Number& x) {
  RoundApproximation(x, mpfr_const_pi(*x, MPFR_RNDN));
  mpfr_mul_2ui(*x, *x, 1, MPFR_RNDN);
}

void Theta(Number& theta, std::int32_t i, double angleStep, double offset) {
  mpfr_set_d(*theta, angleStep, MPFR_RNDN);
  RoundExact(theta, mpfr_mul_si(*theta, *theta, i, MPFR_RNDN));
  RoundExact(theta, mpfr_add_d(*theta, *theta, offset, MPFR_RNDN));
}

void SinCos(Number& sine, Number& cosine, std::int32_t i, double angleStep, double offset) {
  Number theta;
  Theta(theta, i, angleStep, offset);
  // MPFR packs the two ternary values into one: the sine's in bits 0-1, the cosine's above.
  const int ternary = mpfr_sin_cos(*sine, *cosine, *theta, MPFR_RNDN);
  RoundApproximation(sine, ternary & 3);
  RoundApproximation(cosine, ternary >> 2);
}

// value x radius rounded to 64 bits, then to an integer, half to even, by hand.
std::int32_t RoundedProduct(Number& value, std::int32_t radius) {
  RoundExact(value, mpfr_mul_si(*value, *value, radius, MPFR_RNDN));
  Number whole;
  mpfr_floor(*whole, *value);
  Number rest;
  mpfr_sub(*rest, *value, *whole, MPFR_RNDN);
  std::int64_t result = mpfr_get_sj(*whole, MPFR_RNDZ);
  const int sideOfHalf = mpfr_cmp_d(*rest, 0.5);
  if (sideOfHalf > 0 || (sideOfHalf == 0 && result % 2 != 0)) ++result;
  return static_cast<std::int32_t>(result);
}

double DistanceToHalf(Number& value, std::int32_t radius) {
  RoundExact(value, mpfr_mul_si(*value, *value, radius, MPFR_RNDN));
  Number whole;
  mpfr_floor(*whole, *value);
  mpfr_sub(*value, *value, *whole, MPFR_RNDN);
  mpfr_sub_d(*value, *value, 0.5, MPFR_RNDN);
  return std::fabs(mpfr_get_d(*value, MPFR_RNDN));
}

}  // namespace

double AngleStep(std::int32_t sideCount) {
  Number step;
  TwoPi(step);
  RoundApproximation(step, mpfr_div_si(*step, *step, sideCount, MPFR_RNDN));
  return ToDouble(step);
}

double RotationOffset(std::int32_t angle, std::int64_t count) {
  const auto turnDegrees = static_cast<std::int64_t>(static_cast<std::uint64_t>(angle) *
                                                     static_cast<std::uint64_t>(count));
  Number pi;
  RoundApproximation(pi, mpfr_const_pi(*pi, MPFR_RNDN));
  Number offset;
  mpfr_set_sj(*offset, turnDegrees, MPFR_RNDN);
  RoundExact(offset, mpfr_mul(*offset, *offset, *pi, MPFR_RNDN));
  RoundApproximation(offset, mpfr_div_ui(*offset, *offset, 180, MPFR_RNDN));
  return ToDouble(offset);
}

VertexPoint Vertex(std::int32_t i, double angleStep, double offset, std::int32_t radius) {
  Number sine;
  Number cosine;
  SinCos(sine, cosine, i, angleStep, offset);
  return {RoundedProduct(sine, radius), RoundedProduct(cosine, radius)};
}

Ordinate SineOrCosine(std::int32_t i, double angleStep, double offset, bool cosine) {
  Number sine;
  Number cos;
  SinCos(sine, cos, i, angleStep, offset);
  Number& value = cosine ? cos : sine;
  const bool negative = mpfr_sgn(*value) < 0;
  mpfr_abs(*value, *value, MPFR_RNDN);
  mpfr_mul_2ui(*value, *value, 64, MPFR_RNDN);
  mpfr_floor(*value, *value);
  // Below 2^64: split into two 32-bit halves to leave out any 128-bit conversion.
  Number high;
  mpfr_div_2ui(*high, *value, 32, MPFR_RNDN);
  mpfr_floor(*high, *high);
  const auto highPart = static_cast<std::uint64_t>(mpfr_get_uj(*high, MPFR_RNDZ));
  mpfr_mul_2ui(*high, *high, 32, MPFR_RNDN);
  mpfr_sub(*value, *value, *high, MPFR_RNDN);
  const auto lowPart = static_cast<std::uint64_t>(mpfr_get_uj(*value, MPFR_RNDZ));
  return {(UInt128{highPart} << 32) + lowPart, negative};
}

double TieDistance(std::int32_t i, double angleStep, double offset, std::int32_t radius) {
  Number sine;
  Number cosine;
  SinCos(sine, cosine, i, angleStep, offset);
  return std::min(DistanceToHalf(sine, radius), DistanceToHalf(cosine, radius));
}

}  // namespace velkotvar::oracle
