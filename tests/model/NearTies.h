#pragma once

#include <cstdint>
#include <optional>

#include "model/Turns.h"

namespace velkotvar {

// The least radius in [2^28, 2^31) that puts value x radius within 2^-widthBits of a
// half-integer, for a value |value| = units x 2^-64 below 1, if there is one.
std::optional<std::int32_t> NearTieRadius(UInt128 units, int widthBits = 31);

}  // namespace velkotvar
