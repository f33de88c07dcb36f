// Validation of four arbitrary texts. Whenever a message is open (a timer tick may run then) every
// field must be in range, and the field the message speaks of must already hold its bound.
// Afterwards the fields must be what converting and clamping each text gives, up to the first
// text that is not an integer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "model/PolygonState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

namespace {

using velkotvar::PolygonState;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

struct Field {
  std::int32_t PolygonState::*member;
  std::int32_t min, max;
  // The message for a value below min, and for one above max where there is a max.
  const char* lowMessage;
  const char* highMessage;
};

// In the order the texts are read: angle, speed, radius, sides.
constexpr std::int32_t kNoMax = INT32_MAX;
const std::array<Field, 4> kFields = {{
    {&PolygonState::RotationAngle, 1, 360,
     "Uhol otacania musi byt vetcsi ako 0, uhol bol nastaveny na 1",
     "Uhol otacania musi byt mensi ako 361, uhol bol nastaveny na 360"},
    {&PolygonState::RotationSpeed, 10, kNoMax,
     "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10", nullptr},
    {&PolygonState::Radius, 20, kNoMax,
     "Polomer musi byt vetcsi ako 20, polomer je nastaveny na 20", nullptr},
    {&PolygonState::SideCount, 3, kNoMax,
     "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N je nastaveny na 3", nullptr},
}};

bool AllInRange(const PolygonState& state) {
  return std::all_of(kFields.begin(), kFields.end(), [&](const Field& f) {
    return state.*f.member >= f.min && state.*f.member <= f.max;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) texts[i] = input.ConsumeRandomLengthString();
  texts.back() = input.ConsumeRemainingBytesAsString();

  // A state that an earlier validation left, with values no text is likely to repeat.
  PolygonState state;
  velkotvar::InitOnWindowCreate(state);
  state.RotationAngle = 7;
  state.RotationSpeed = 11;
  state.Radius = 21;
  state.SideCount = 5;
  const PolygonState before = state;

  std::size_t nextField = 0;  // messages come in field order, at most one per field
  int messages = 0;
  const auto show = [&](const std::string& message) {
    ++messages;
    Check(AllInRange(state), "a field is out of range while a message is open");
    while (nextField < kFields.size() && message != kFields[nextField].lowMessage &&
           (kFields[nextField].highMessage == nullptr || message != kFields[nextField].highMessage))
      ++nextField;
    Check(nextField < kFields.size(), "an unknown message, or one out of order");
    const Field& f = kFields[nextField++];
    const std::int32_t bound = message == f.lowMessage ? f.min : f.max;
    Check(state.*f.member == bound, "the field does not hold its bound while its message shows");
  };

  std::optional<std::string> error;
  try {
    velkotvar::ReadParameters(state, texts[0], texts[1], texts[2], texts[3], show);
  } catch (const velkotvar::platform::ConvertError& e) {
    error = e.Message();
  }

  // What each field should hold now, from converting the texts one by one.
  int expectedMessages = 0;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const Field& f = kFields[i];
    std::int32_t value = 0;
    try {
      value = velkotvar::platform::StrToInt(texts[i]);
    } catch (const velkotvar::platform::ConvertError&) {
      Check(error == "'" + texts[i] + "' is not a valid integer value",
            "no conversion error naming the first bad text");
      for (std::size_t j = i; j < kFields.size(); ++j)
        Check(state.*kFields[j].member == before.*kFields[j].member,
              "a field at or after the bad text changed");
      break;
    }
    Check(state.*f.member == std::clamp(value, f.min, f.max), "a field is not its clamped value");
    expectedMessages += value < f.min || value > f.max;
    Check(i + 1 < kFields.size() || !error, "a conversion error though every text converts");
  }
  Check(messages == expectedMessages, "not one message per clamped field");
  Check(state.CenterX == before.CenterX && state.CenterY == before.CenterY &&
            state.RotationCount == before.RotationCount && state.Vertices.empty(),
        "validation touched what it does not own");
  return 0;
}
