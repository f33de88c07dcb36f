#pragma once

#include <span>

#include "model/Vertices.h"
#include "platform/Canvas.h"

namespace velkotvar {

// Clears the canvas to white and strokes the closed outline through the vertices with the
// canvas's pen: from vertex 0 through every vertex in turn and back to vertex 0. Clearing fills
// only what was drawn since the last clearing (Canvas::ClearDrawn), which leaves the same pixels
// as filling the whole canvas white.
void StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices);

}  // namespace velkotvar
