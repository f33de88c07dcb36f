#pragma once

#include <span>

#include "model/VertexPoint.h"
#include "platform/Canvas.h"

namespace velkotvar {

// StrokeOutline from an array of all the vertices: every side in turn goes to the side stroker
// that StrokeOutline draws with, so only the sides off the canvas are left out. The outline that
// visits only the vertices that can show is held to this.
void StrokeEverySide(platform::Canvas& canvas, std::span<const VertexPoint> vertices);

}  // namespace velkotvar
