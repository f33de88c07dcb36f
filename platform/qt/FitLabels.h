#pragma once

class QWidget;

namespace velkotvar::platform {

// Labels keep their place and show their caption as Tahoma's whole-pixel cell would.
//
// The baseline lies the face's Windows ascent below the label's top, where Qt would take the
// typographic ascent of a face that asks for it (Wine's Tahoma-metric face does: 2-6 px higher).
//
// The window descriptions give the sizes Tahoma takes elsewhere; a face a pixel or two wider
// would otherwise cut the last letter, so a label grows where its caption needs it and never
// shrinks. A face much wider than Tahoma, standing in where it is missing, is narrowed where it
// would reach the next control.
void FitLabels(QWidget* window);

}  // namespace velkotvar::platform
