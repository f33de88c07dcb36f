/*
 * Turns the four parameter texts into stored values, raising or lowering those outside their
 * limits, and sets the centre. Each text is converted and its value stored before the next is
 * converted, and a clamped field already holds its bound while its message is shown.
 */
#include "model/PolygonState.h"

#include "model/Wrap.h"
#include "platform/Convert.h"

namespace velkotvar {
namespace {

// Store before telling: a timer tick can run while the message is open and must find every field
// valid.
void Store(std::int32_t& field, std::int32_t value, std::int32_t bound, bool clamp,
           const char* message, const ShowMessageFn& showMessage) {
  field = clamp ? bound : value;
  if (clamp) showMessage(message);
}

}  // namespace

void InitOnWindowCreate(PolygonState& state) {
  state.CenterX = 250;
  state.CenterY = 250;
  // Starting at 1 makes the first rotated outline already turned by one RotationAngle: with an
  // angle of 30 it stands at 30 degrees, not 0.
  state.RotationCount = 1;
}

void ReadParameters(PolygonState& state, const std::string& angleText, const std::string& speedText,
                    const std::string& radiusText, const std::string& sidesText,
                    const ShowMessageFn& showMessage) {
  using platform::StrToInt;

  const std::int32_t angle = StrToInt(angleText);
  // At most one branch clamps, so the angle gives at most one message: 400 is stored as 360, 0 as
  // 1.
  if (angle > kMaxRotationAngle) {
    Store(state.RotationAngle, angle, kMaxRotationAngle, true,
          "Uhol otacania musi byt mensi ako 361, uhol bol nastaveny na 360", showMessage);
  } else {
    Store(state.RotationAngle, angle, kMinRotationAngle, angle < kMinRotationAngle,
          "Uhol otacania musi byt vetcsi ako 0, uhol bol nastaveny na 1", showMessage);
  }

  const std::int32_t speed = StrToInt(speedText);
  Store(state.RotationSpeed, speed, kMinRotationSpeed, speed < kMinRotationSpeed,
        "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10", showMessage);

  const std::int32_t radius = StrToInt(radiusText);
  Store(state.Radius, radius, kMinRadius, radius < kMinRadius,
        "Polomer musi byt vetcsi ako 20, polomer je nastaveny na 20", showMessage);

  const std::int32_t sides = StrToInt(sidesText);
  // There is no upper bound here; a count that is too large makes ComputeVertices throw instead.
  Store(state.SideCount, sides, kMinSideCount, sides < kMinSideCount,
        "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N je nastaveny na 3",
        showMessage);
}

void SetCenter(PolygonState& state, std::int32_t x, std::int32_t y, std::int32_t areaHeight) {
  state.CenterX = x;
  // Height 500 and y 120 store 380; subtracting that from the same height gives row 120 back.
  state.CenterY = WrapSub(areaHeight, y);
}

}  // namespace velkotvar
