#pragma once

class QWidget;

namespace velkotvar::platform {

// Labels keep their place and size themselves to their caption. The window descriptions give
// the sizes Tahoma takes elsewhere; a face a pixel or two wider would otherwise cut the last
// letter, so a label grows where its caption needs it and never shrinks.
void FitLabels(QWidget* window);

}  // namespace velkotvar::platform
