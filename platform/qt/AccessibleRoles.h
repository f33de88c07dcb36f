#pragma once

namespace velkotvar::platform {

// Tells assistive technology what Qt cannot infer: an image control is a picture, and a window
// made from a plain widget (a form) is a window. Call once after the QApplication exists.
void InstallAccessibleRoles();

}  // namespace velkotvar::platform
