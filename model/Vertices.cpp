#include "model/Vertices.h"

#include <limits>
#include <new>

#include "model/ExactVertex.h"
#include "model/FastVertices.h"
#include "model/PolygonState.h"
#include "model/Wrap.h"
#include "platform/Errors.h"

namespace velkotvar {
namespace {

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
  state.AngleStep = ExactAngleStep(state.SideCount);
}

// theta = i x AngleStep + offset in extended precision; an offset of 0 changes nothing.
void PlaceVertices(PolygonState& state, std::int32_t areaHeight, double offset) {
  PlaceVerticesFast(state.Vertices, state.AngleStep, offset, state.Radius, state.CenterX,
                    WrapSub(areaHeight, state.CenterY));
}

}  // namespace

void ComputeVertices(PolygonState& state, std::int32_t areaHeight) {
  PrepareVertices(state);
  PlaceVertices(state, areaHeight, 0.0);
}

void ComputeRotatedVertices(PolygonState& state, std::int32_t areaHeight) {
  PrepareVertices(state);
  PlaceVertices(state, areaHeight, ExactRotationOffset(state.RotationAngle, state.RotationCount));
  if (state.SideCount > 0) ++state.RotationCount;
}

}  // namespace velkotvar
