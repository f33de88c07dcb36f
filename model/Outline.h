#pragma once

#include <span>

#include "model/VertexPoint.h"
#include "model/VertexSequence.h"
#include "platform/Canvas.h"

namespace velkotvar {

// Both clear the whole canvas to white and stroke the closed outline through the vertices with
// the canvas's pen: from vertex 0 through every vertex in turn and back to vertex 0. The pen's
// current point ends at vertex 0. They return the part of the canvas the stroke can have
// painted (empty where it missed the canvas).
platform::Rect StrokeOutline(platform::Canvas& canvas, std::span<const VertexPoint> vertices);
// Only the sides that can show are drawn, so the cost follows the picture, not N.
platform::Rect StrokeOutline(platform::Canvas& canvas, const VertexSequence& vertices);

}  // namespace velkotvar
