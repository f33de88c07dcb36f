#include "model/Vertices.h"

#include <limits>

#include "model/ExactVertex.h"
#include "model/Wrap.h"
#include "platform/Errors.h"

namespace velkotvar {
namespace {

// 8 bytes a vertex; the array's size in bytes must fit in a signed 32-bit size. No array is
// made any more, but the largest count stays what it was.
constexpr std::int32_t MaxSideCount = std::numeric_limits<std::int32_t>::max() / 8;

void PlaceVertices(PolygonState& state, std::int32_t areaHeight, double offset) {
  if (state.SideCount < 0 || state.SideCount > MaxSideCount) throw platform::RangeError();
  state.AngleStep = ExactAngleStep(state.SideCount);
  state.Vertices = VertexSequence(state.SideCount, state.AngleStep, offset, state.Radius,
                                  state.CenterX, WrapSub(areaHeight, state.CenterY));
}

}  // namespace

void ComputeVertices(PolygonState& state, std::int32_t areaHeight) {
  PlaceVertices(state, areaHeight, 0.0);
}

void ComputeRotatedVertices(PolygonState& state, std::int32_t areaHeight) {
  PlaceVertices(state, areaHeight, ExactRotationOffset(state.RotationAngle, state.RotationCount));
  if (state.SideCount > 0) ++state.RotationCount;
}

}  // namespace velkotvar
