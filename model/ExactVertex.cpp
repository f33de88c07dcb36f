#include "model/ExactVertex.h"

#include <mpfr.h>

namespace velkotvar {
namespace {

constexpr mpfr_prec_t kMantissaBits = 64;
constexpr unsigned long kHalfTurnDegrees = 180;  // a float in the original arithmetic; exact

// One number with a 64-bit mantissa, kept on the stack: the vertex maths runs on every tick and
// allocates nothing.
class Extended {
 public:
  Extended() {
    mpfr_custom_init(limbs_, kMantissaBits);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kMantissaBits, limbs_);
  }
  Extended(const Extended&) = delete;
  Extended& operator=(const Extended&) = delete;

  mpfr_ptr operator*() { return value_; }

 private:
  mp_limb_t limbs_[(kMantissaBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
  mpfr_t value_;
};

// pi rounded to 64 bits; 2 pi is twice it, exactly.
void SetPi(Extended& pi) { mpfr_const_pi(*pi, MPFR_RNDN); }

// round(value x radius), half to even; |value| <= 1 keeps it within 64 bits. The product 2^31
// of the radius -2^31 wraps to -2^31.
std::int32_t RoundedProduct(Extended& value, std::int32_t radius) {
  mpfr_mul_si(*value, *value, radius, MPFR_RNDN);
  return static_cast<std::int32_t>(mpfr_get_sj(*value, MPFR_RNDN));
}

}  // namespace

double ExactAngleStep(std::int32_t sideCount) {
  Extended step;
  SetPi(step);
  mpfr_mul_2ui(*step, *step, 1, MPFR_RNDN);
  mpfr_div_si(*step, *step, sideCount, MPFR_RNDN);
  return mpfr_get_d(*step, MPFR_RNDN);
}

double ExactRotationOffset(std::int32_t angle, std::int64_t count) {
  const auto turnDegrees = static_cast<std::int64_t>(static_cast<std::uint64_t>(angle) *
                                                     static_cast<std::uint64_t>(count));
  Extended pi;
  SetPi(pi);
  Extended offset;
  mpfr_set_sj(*offset, turnDegrees, MPFR_RNDN);  // exact: 64 bits hold any int64
  mpfr_mul(*offset, *offset, *pi, MPFR_RNDN);
  mpfr_div_ui(*offset, *offset, kHalfTurnDegrees, MPFR_RNDN);
  return mpfr_get_d(*offset, MPFR_RNDN);
}

VertexPoint ExactVertex(std::int32_t i, double angleStep, double offset, std::int32_t radius) {
  Extended theta;
  mpfr_set_d(*theta, angleStep, MPFR_RNDN);  // exact
  mpfr_mul_si(*theta, *theta, i, MPFR_RNDN);
  mpfr_add_d(*theta, *theta, offset, MPFR_RNDN);
  Extended sine;
  Extended cosine;
  mpfr_sin_cos(*sine, *cosine, *theta, MPFR_RNDN);
  return {RoundedProduct(sine, radius), RoundedProduct(cosine, radius)};
}

SineCosine ExactSineCosineOfTurn(std::int32_t part, std::int32_t parts) {
  Extended theta;
  SetPi(theta);
  mpfr_mul_2ui(*theta, *theta, 1, MPFR_RNDN);
  mpfr_mul_si(*theta, *theta, part, MPFR_RNDN);
  mpfr_div_si(*theta, *theta, parts, MPFR_RNDN);
  Extended sine;
  Extended cosine;
  mpfr_sin_cos(*sine, *cosine, *theta, MPFR_RNDN);
  return {mpfr_get_d(*sine, MPFR_RNDN), mpfr_get_d(*cosine, MPFR_RNDN)};
}

}  // namespace velkotvar
