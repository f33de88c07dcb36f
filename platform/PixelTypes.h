#pragma once

#include <cstdint>

namespace velkotvar::platform {

using Color = std::uint32_t;                   // 0x00RRGGBB
inline constexpr Color kNoColor = 0xFFFFFFFF;  // what Canvas::Pixel() gives outside the bitmap

struct Rect {
  std::int32_t Left, Top, Right, Bottom;  // Right and Bottom excluded
};

}  // namespace velkotvar::platform
