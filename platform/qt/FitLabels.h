#pragma once

class QWidget;

namespace velkotvar::platform {

// Labels keep their place and size themselves to their caption. The window descriptions give
// the sizes Tahoma takes elsewhere; a face a pixel or two wider would otherwise cut the last
// letter, so a label grows where its caption needs it and never shrinks. A face much wider than
// Tahoma, standing in where it is missing, is narrowed where it would reach the next control.
void FitLabels(QWidget* window);

}  // namespace velkotvar::platform
