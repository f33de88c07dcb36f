#pragma once

namespace velkotvar::platform {

// How far a pen of this width paints beyond a line's end points, in x and in y.
constexpr int ReachOf(int penWidth) { return penWidth / 2; }

}  // namespace velkotvar::platform
