#pragma once

#include <cstdint>

#include "model/Turns.h"

namespace velkotvar {

__extension__ using Int128 = __int128;

// The exact vertex maths takes the angle theta = fl64(fl64(i x step) + offset) (fl64: rounding to a
// 64-bit mantissa, to nearest even). This finds theta - (i x step + offset) exactly, in integers,
// and rounds it to a double, for 0 <= i x step < 8 with a normal step >= 2^-30 and an offset of 0
// or 2^-29 <= |offset| < 2^58.
class AngleRounding {
 public:
  AngleRounding(double step, double offset);

  double Error(std::int32_t i) const;

 private:
  std::uint64_t stepMantissa_;  // step = stepMantissa_ units of 2^stepExponent
  Int128 offsetUnits_;          // the offset in units of the grid below
  int gridShift_;               // the grid's exponent less the step's
  UInt128 gridMask_;            // the bits of a step-unit count below the grid
  int errorShiftOfSum_;         // theta - offset, and i x step, in the finer of the two units
  int errorShiftOfProduct_;
  double errorUnit_;
};

}  // namespace velkotvar
