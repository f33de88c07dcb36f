#pragma once

#include <cstdint>

namespace velkotvar {

// One vertex in drawing coordinates: origin at the top-left corner, Y downward.
struct VertexPoint {
  std::int32_t X;
  std::int32_t Y;

  friend bool operator==(const VertexPoint&, const VertexPoint&) = default;
};

}  // namespace velkotvar
