#pragma once

class QWidget;

namespace velkotvar::platform {

// Labels keep their place and show their caption as Tahoma's whole-pixel cell would.
//
// The baseline lies the face's Windows ascent below the label's top, where Qt would take the
// typographic ascent of a face that asks for it (Wine's Tahoma-metric face does: 2-6 px higher).
//
// The window descriptions give the widths of Tahoma's hinted glyphs, a pixel or two narrower than
// the same face's design widths that Qt lays out. A caption that fits once each letter is tightened
// by less than the half pixel that rounding can take off keeps its designed width. A face wider
// than that, standing in where Tahoma is missing, makes its label grow, and is narrowed where it
// would reach the next control.
void FitLabels(QWidget* window);

}  // namespace velkotvar::platform
