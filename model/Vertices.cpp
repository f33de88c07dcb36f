#include "model/Vertices.h"

#include <limits>

#include "model/ExactVertex.h"
#include "model/Wrap.h"
#include "platform/Errors.h"

namespace velkotvar {
namespace {

// The largest count is that of an array of 8-byte vertices whose size in bytes fits in a signed
// 32-bit size, though vertices are computed when read and no array is kept.
constexpr std::int32_t kMaxSideCount = std::numeric_limits<std::int32_t>::max() / 8;

void PlaceVertices(PolygonState& state, std::int32_t areaHeight, double offset) {
  if (state.SideCount < 0 || state.SideCount > kMaxSideCount) throw platform::RangeError();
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
