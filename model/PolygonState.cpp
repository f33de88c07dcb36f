/*
 * Fills the polygon's input fields from window texts and a clicked point; the vertex code later
 * reads them. One coroutine holds the parsing and clamping, pausing at each message. The blocking
 * variant drives that same coroutine in a loop, so both apply identical limits in identical order.
 */
#include "model/PolygonState.h"

#include <exception>
#include <functional>
#include <utility>

#include "model/Wrap.h"
#include "platform/Convert.h"

namespace velkotvar {
namespace {

// A clamped field is stored before the user is told: a timer tick can run while the message is
// open and must find every field valid.
bool Clamp(std::int32_t& field, std::int32_t value, std::int32_t bound, bool clamp) {
  field = clamp ? bound : value;
  return clamp;
}

}  // namespace

void InitOnWindowCreate(PolygonState& state) {
  state.CenterX = 250;
  state.CenterY = 250;
  // Vertices are turned by the count before it is advanced, so starting at 1 makes the first
  // rotated polygon differ from the unrotated one by a full RotationAngle.
  state.RotationCount = 1;
}

// The texts are taken by value because the coroutine still reads them after a pause, when the
// caller's strings may be gone.
platform::Steps ReadParametersInSteps(PolygonState& state, std::string angleText,
                                      std::string speedText, std::string radiusText,
                                      std::string sidesText, platform::OpenMessageFn openMessage) {
  using platform::Message;
  using platform::StrToInt;

  const std::int32_t angle = StrToInt(angleText);
  // The first call stores the angle even when it is not too large, so 0 is held briefly until the
  // second call replaces it with 1; no message opens in between.
  if (Clamp(state.RotationAngle, angle, kMaxRotationAngle, angle > kMaxRotationAngle)) {
    co_await Message(openMessage,
                     "Uhol otacania musi byt mensi ako 361, uhol bol nastaveny na 360");
  } else if (Clamp(state.RotationAngle, angle, kMinRotationAngle, angle < kMinRotationAngle)) {
    co_await Message(openMessage, "Uhol otacania musi byt vetcsi ako 0, uhol bol nastaveny na 1");
  }

  const std::int32_t speed = StrToInt(speedText);
  if (Clamp(state.RotationSpeed, speed, kMinRotationSpeed, speed < kMinRotationSpeed)) {
    co_await Message(openMessage,
                     "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10");
  }

  const std::int32_t radius = StrToInt(radiusText);
  if (Clamp(state.Radius, radius, kMinRadius, radius < kMinRadius)) {
    co_await Message(openMessage, "Polomer musi byt vetcsi ako 20, polomer je nastaveny na 20");
  }

  const std::int32_t sides = StrToInt(sidesText);
  if (Clamp(state.SideCount, sides, kMinSideCount, sides < kMinSideCount)) {
    co_await Message(
        openMessage,
        "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N je nastaveny na 3");
  }
}

void ReadParameters(PolygonState& state, const std::string& angleText, const std::string& speedText,
                    const std::string& radiusText, const std::string& sidesText,
                    const ShowMessageFn& showMessage) {
  // A message here is closed when showMessage returns: the next step runs right after it.
  std::function<void()> goOn;
  bool ended = false;
  std::exception_ptr error;
  ReadParametersInSteps(state, angleText, speedText, radiusText, sidesText,
                        [&](const std::string& text, std::function<void()> closed) {
                          showMessage(text);
                          goOn = std::move(closed);
                        })
      .Start([&](std::exception_ptr ending) {
        ended = true;
        error = ending;
      });
  while (!ended) std::exchange(goOn, {})();
  if (error) std::rethrow_exception(error);
}

void SetCenter(PolygonState& state, std::int32_t x, std::int32_t y, std::int32_t areaHeight) {
  state.CenterX = x;
  // With height 400, row 150 is stored as 250; PlaceVertices subtracts again and gets 150 back.
  state.CenterY = WrapSub(areaHeight, y);
}

}  // namespace velkotvar
