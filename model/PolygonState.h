#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/VertexSequence.h"
#include "platform/Steps.h"

namespace velkotvar {

struct PolygonState {
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;  // measured upward from the bottom edge of the drawing area
  std::int32_t RotationAngle = 0;
  std::int32_t RotationSpeed = 0;
  std::int32_t Radius = 0;
  std::int32_t SideCount = 0;
  // 64-bit so that the accumulated turn never wraps, however long the polygon rotates.
  std::int64_t RotationCount = 0;
  double AngleStep = 0;
  VertexSequence Vertices;
};

// Shows a message and returns once the user has closed it.
using ShowMessageFn = std::function<void(const std::string&)>;

inline constexpr std::int32_t kMinRotationAngle = 1;
inline constexpr std::int32_t kMaxRotationAngle = 360;
inline constexpr std::int32_t kMinRotationSpeed = 10;
inline constexpr std::int32_t kMinRadius = 20;
inline constexpr std::int32_t kMinSideCount = 3;

void InitOnWindowCreate(PolygonState& state);

// Converts and validates the four texts in this order, clamping each value that is out of range
// and telling the user with one message per clamped field. A text that is not an integer throws
// ConvertError; the fields before it keep their new values, that one and the later ones their old.
void ReadParameters(PolygonState& state, const std::string& angleText, const std::string& speedText,
                    const std::string& radiusText, const std::string& sidesText,
                    const ShowMessageFn& showMessage);

// The same, for a window whose messages do not wait: each step goes on once the message before it
// is closed, and a conversion error ends the steps. `state` must outlive them.
platform::Steps ReadParametersInSteps(PolygonState& state, std::string angleText,
                                      std::string speedText, std::string radiusText,
                                      std::string sidesText, platform::OpenMessageFn openMessage);

// (x, y) is a point in drawing coordinates, y downward.
void SetCenter(PolygonState& state, std::int32_t x, std::int32_t y, std::int32_t areaHeight);

}  // namespace velkotvar
