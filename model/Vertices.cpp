#include "model/Vertices.h"

#include <cmath>
#include <limits>
#include <new>

#include "model/Wrap.h"
#include "platform/Errors.h"

namespace velkotvar {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the vertex maths needs x87 extended precision");

constexpr long double TwoPi = 6.283185307179586477L;
constexpr long double Pi = 3.1415926535897932385L;
constexpr float HalfTurnDegrees = 180.0f;

// 8 bytes a vertex; the array's size in bytes must fit in a signed 32-bit size.
constexpr std::int32_t MaxSideCount = std::numeric_limits<std::int32_t>::max() / 8;

// Resizes first and writes AngleStep only once that has worked, so a failure leaves the state
// untouched.
void PrepareVertices(PolygonState& state) {
  if (state.SideCount < 0 || state.SideCount > MaxSideCount) throw platform::RangeError();
  try {
    state.Vertices.resize(static_cast<std::size_t>(state.SideCount));
  } catch (const std::bad_alloc&) {
    throw platform::OutOfMemoryError();
  }
  state.AngleStep = static_cast<double>(TwoPi / state.SideCount);
}

// theta = i x AngleStep + offset, all in extended precision; an offset of 0 changes nothing.
void PlaceVertices(PolygonState& state, std::int32_t areaHeight, double offset) {
  const long double angleStep = state.AngleStep;
  const long double radius = state.Radius;
  const std::int32_t centerRow = WrapSub(areaHeight, state.CenterY);
  for (std::int32_t i = 0; i < state.SideCount; ++i) {
    const long double theta = i * angleStep + offset;
    long double sine = 0;
    long double cosine = 0;
    sincosl(theta, &sine, &cosine);
    // |sin| <= 1 keeps the rounded products within int32 for any int32 radius.
    state.Vertices[i].X = WrapAdd(static_cast<std::int32_t>(llrintl(sine * radius)), state.CenterX);
    state.Vertices[i].Y = WrapAdd(static_cast<std::int32_t>(llrintl(cosine * radius)), centerRow);
  }
}

}  // namespace

void ComputeVertices(PolygonState& state, std::int32_t areaHeight) {
  PrepareVertices(state);
  PlaceVertices(state, areaHeight, 0.0);
}

void ComputeRotatedVertices(PolygonState& state, std::int32_t areaHeight) {
  PrepareVertices(state);
  const auto turnDegrees =
      static_cast<std::int64_t>(static_cast<std::uint64_t>(state.RotationAngle) *
                                static_cast<std::uint64_t>(state.RotationCount));
  const auto offset = static_cast<double>(turnDegrees * Pi / HalfTurnDegrees);
  PlaceVertices(state, areaHeight, offset);
  if (state.SideCount > 0) ++state.RotationCount;
}

}  // namespace velkotvar
