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

// The part of the canvas that StrokeOutline can paint with this pen width: the vertices' bounding
// box, widened by half the pen and a pixel, clipped to the canvas. Empty where it cannot touch it.
platform::Rect OutlineBounds(std::span<const VertexPoint> vertices, int penWidth, int width,
                             int height);

}  // namespace velkotvar
