#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/PolygonState.h"
#include "platform/Errors.h"

namespace velkotvar {
namespace {

const char* const kAngleLow = "Uhol otacania musi byt vetcsi ako 0, uhol bol nastaveny na 1";
const char* const kAngleHigh = "Uhol otacania musi byt mensi ako 361, uhol bol nastaveny na 360";
const char* const kSpeedLow =
    "Rychlost otacania musi byt vetcsia ako 10, rychlost bola nastavena na 10";
const char* const kRadiusLow = "Polomer musi byt vetcsi ako 20, polomer je nastaveny na 20";
const char* const kSidesLow =
    "Pocet stran Velkotvara musi byt vetcsi ako 3, pocet stran N je nastaveny na 3";

struct Inputs {
  std::string angle, speed, radius, sides;
};

struct Values {
  std::int32_t angle, speed, radius, sides;
  bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os) {
  *os << '{' << v.angle << ", " << v.speed << ", " << v.radius << ", " << v.sides << '}';
}

Values Read(const PolygonState& s) {
  return {s.RotationAngle, s.RotationSpeed, s.Radius, s.SideCount};
}

// Records every message together with the fields as a timer tick would find them then.
struct MessageLog {
  explicit MessageLog(const PolygonState* observed) : state(observed) {}
  const PolygonState* state;
  std::vector<std::string> messages;
  std::vector<Values> seen;
  ShowMessageFn Fn() {
    return [this](const std::string& m) {
      messages.push_back(m);
      seen.push_back(Read(*state));
    };
  }
};

struct ClampCase {
  const char* name;
  Inputs in;
  Values out;
  std::vector<std::string> messages;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ClampTest : public testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, StoresValuesAndShowsMessagesInOrder) {
  const auto& c = GetParam();
  PolygonState state;
  InitOnWindowCreate(state);
  MessageLog log{&state};
  ReadParameters(state, c.in.angle, c.in.speed, c.in.radius, c.in.sides, log.Fn());
  EXPECT_EQ(Read(state), c.out);
  EXPECT_EQ(log.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ClampTest,
    testing::Values(
        ClampCase{"InitialTexts", {"1", "10", "20", "3"}, {1, 10, 20, 3}, {}},
        ClampCase{"AngleZero", {"0", "10", "20", "3"}, {1, 10, 20, 3}, {kAngleLow}},
        ClampCase{"AngleNegative", {"-7", "10", "20", "3"}, {1, 10, 20, 3}, {kAngleLow}},
        ClampCase{"AngleMinInt", {"-2147483648", "10", "20", "3"}, {1, 10, 20, 3}, {kAngleLow}},
        ClampCase{"Angle361", {"361", "10", "20", "3"}, {360, 10, 20, 3}, {kAngleHigh}},
        ClampCase{"AngleHexHuge", {"$7FFFFFFF", "10", "20", "3"}, {360, 10, 20, 3}, {kAngleHigh}},
        ClampCase{"Angle360", {"360", "10", "20", "3"}, {360, 10, 20, 3}, {}},
        ClampCase{"Speed9", {"1", "9", "20", "3"}, {1, 10, 20, 3}, {kSpeedLow}},
        ClampCase{"SpeedLarge", {"1", "100000", "20", "3"}, {1, 100000, 20, 3}, {}},
        ClampCase{"Radius19", {"1", "10", "19", "3"}, {1, 10, 20, 3}, {kRadiusLow}},
        ClampCase{"RadiusLeadingBlanks", {"1", "10", "   45", "3"}, {1, 10, 45, 3}, {}},
        ClampCase{"RadiusHex", {"1", "10", "$20", "3"}, {1, 10, 32, 3}, {}},
        ClampCase{"Sides2", {"1", "10", "20", "2"}, {1, 10, 20, 3}, {kSidesLow}},
        ClampCase{"Sides1000", {"1", "10", "20", "1000"}, {1, 10, 20, 1000}, {}},
        ClampCase{"AllLow",
                  {"0", "5", "5", "0"},
                  {1, 10, 20, 3},
                  {kAngleLow, kSpeedLow, kRadiusLow, kSidesLow}}));

TEST(ReadParameters, FieldsAreValidWheneverAMessageShows) {
  PolygonState state;
  InitOnWindowCreate(state);
  ReadParameters(state, "45", "500", "100", "6", [](const std::string&) {});
  MessageLog log{&state};
  ReadParameters(state, "400", "1", "-5", "-1", log.Fn());
  // Each field is at its new clamped value or still at its previous one, never out of range.
  const std::vector<Values> expected = {
      {360, 500, 100, 6}, {360, 10, 100, 6}, {360, 10, 20, 6}, {360, 10, 20, 3}};
  EXPECT_EQ(log.seen, expected);
}

// A window that does not wait for its messages: the steps pause at each one until the user has
// closed it, and only then read on, or end.
struct OpenMessages {
  explicit OpenMessages(const PolygonState* observed) : state(observed) {}
  const PolygonState* state;
  std::vector<std::string> texts;
  std::vector<Values> seen;
  std::function<void()> close;  // the open message's, empty while none is open
  platform::OpenMessageFn Fn() {
    return [this](const std::string& text, std::function<void()> closed) {
      EXPECT_FALSE(close) << "a second message while one is open";
      texts.push_back(text);
      seen.push_back(Read(*state));
      close = std::move(closed);
    };
  }
  void Close() { std::exchange(close, {})(); }
};

TEST(ReadParametersInSteps, EachStepWaitsForTheMessageBeforeIt) {
  PolygonState state;
  InitOnWindowCreate(state);
  ReadParameters(state, "45", "500", "100", "6", [](const std::string&) {});
  OpenMessages user{&state};
  int ends = 0;
  ReadParametersInSteps(state, "0", "5", "70", "0", user.Fn()).Start([&](std::exception_ptr e) {
    EXPECT_FALSE(e);
    ++ends;
  });
  EXPECT_EQ(user.texts, std::vector<std::string>{kAngleLow});
  EXPECT_EQ(Read(state), (Values{1, 500, 100, 6}));
  user.Close();
  EXPECT_EQ(user.texts, (std::vector<std::string>{kAngleLow, kSpeedLow}));
  EXPECT_EQ(Read(state), (Values{1, 10, 100, 6}));
  user.Close();
  EXPECT_EQ(Read(state), (Values{1, 10, 70, 3}));
  EXPECT_EQ(ends, 0);  // the sides' message is still open
  user.Close();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(user.texts, (std::vector<std::string>{kAngleLow, kSpeedLow, kSidesLow}));
}

TEST(ReadParametersInSteps, EndsAtOnceWithoutMessages) {
  PolygonState state;
  int ends = 0;
  ReadParametersInSteps(state, "90", "20", "30", "4", {}).Start([&](std::exception_ptr e) {
    EXPECT_FALSE(e);
    ++ends;
  });
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Read(state), (Values{90, 20, 30, 4}));
}

TEST(ReadParametersInSteps, AConversionErrorAfterAMessageEndsTheSteps) {
  PolygonState state;
  InitOnWindowCreate(state);
  OpenMessages user{&state};
  std::string ending;
  ReadParametersInSteps(state, "0", "zz", "20", "3", user.Fn()).Start([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const platform::ConvertError& error) {
      ending = error.what();
    }
  });
  EXPECT_EQ(ending, "");  // not before the angle's message is closed
  user.Close();
  EXPECT_EQ(ending, "'zz' is not a valid integer value");
  EXPECT_EQ(Read(state), (Values{1, 0, 0, 0}));
  EXPECT_FALSE(user.close);
}

// Steps made and never started change nothing, and are freed.
TEST(ReadParametersInSteps, NotStartedChangesNothing) {
  PolygonState state;
  { const platform::Steps unused = ReadParametersInSteps(state, "0", "5", "5", "0", {}); }
  EXPECT_EQ(Read(state), (Values{0, 0, 0, 0}));
}

struct StopCase {
  const char* name;
  Inputs in;
  Values out;  // starting from {45, 500, 100, 6}
  std::string badText;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ConversionStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(ConversionStopTest, KeepsEarlierFieldsAndStopsAtTheBadText) {
  const auto& c = GetParam();
  PolygonState state;
  InitOnWindowCreate(state);
  ReadParameters(state, "45", "500", "100", "6", [](const std::string&) {});
  MessageLog log{&state};
  try {
    ReadParameters(state, c.in.angle, c.in.speed, c.in.radius, c.in.sides, log.Fn());
    FAIL() << "no conversion error";
  } catch (const platform::ConvertError& e) {
    EXPECT_EQ(e.what(), "'" + c.badText + "' is not a valid integer value");
  }
  EXPECT_EQ(Read(state), c.out);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ConversionStopTest,
    testing::Values(StopCase{"AngleLetters", {"abc", "20", "30", "4"}, {45, 500, 100, 6}, "abc"},
                    StopCase{"SpeedLetters", {"90", "fast", "30", "4"}, {90, 500, 100, 6}, "fast"},
                    StopCase{
                        "RadiusTrailingBlank", {"90", "20", "30 ", "4"}, {90, 20, 100, 6}, "30 "},
                    StopCase{"SidesEmpty", {"90", "20", "30", ""}, {90, 20, 30, 6}, ""},
                    StopCase{"SidesAfterClamp", {"0", "20", "30", "x"}, {1, 20, 30, 6}, "x"}));

TEST(ReadParameters, ClampMessageBeforeAConversionErrorStillShows) {
  PolygonState state;
  InitOnWindowCreate(state);
  MessageLog log{&state};
  EXPECT_THROW(ReadParameters(state, "0", "zz", "20", "3", log.Fn()), platform::ConvertError);
  EXPECT_EQ(log.messages, std::vector<std::string>{kAngleLow});
}

TEST(InitOnWindowCreate, SetsCentreAndCounterOnly) {
  PolygonState state;
  InitOnWindowCreate(state);
  EXPECT_EQ(state.CenterX, 250);
  EXPECT_EQ(state.CenterY, 250);
  EXPECT_EQ(state.RotationCount, 1);
  EXPECT_EQ(Read(state), (Values{0, 0, 0, 0}));
  EXPECT_TRUE(state.Vertices.empty());
}

TEST(SetCenter, StoresTheRowBottomUp) {
  PolygonState state;
  SetCenter(state, 100, 81, 481);
  EXPECT_EQ(state.CenterX, 100);
  EXPECT_EQ(state.CenterY, 400);
  SetCenter(state, -5, 2000, 481);  // a held button reports presses outside the area
  EXPECT_EQ(state.CenterX, -5);
  EXPECT_EQ(state.CenterY, -1519);
  SetCenter(state, 0, INT32_MIN, 481);  // wraps, never overflows
  EXPECT_EQ(state.CenterY, INT32_MIN + 481);
}

}  // namespace
}  // namespace velkotvar
