#pragma once

#include "model/VertexSequence.h"
#include "platform/Canvas.h"

namespace velkotvar {

// Clears the canvas to white and strokes the closed outline through the vertices with the
// canvas's pen: from vertex 0 through every vertex in turn and back to vertex 0; the pen's current
// point ends at vertex 0. Clearing fills only what was drawn since the last clearing
// (Canvas::ClearDrawn), which leaves the same pixels as filling the whole canvas white. Only the
// sides that can show are drawn, so the cost follows the picture, not N.
void StrokeOutline(platform::Canvas& canvas, const VertexSequence& vertices);

}  // namespace velkotvar
