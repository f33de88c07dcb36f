#pragma once

namespace velkotvar::platform {

// Tells assistive technology what Qt cannot infer: an image control is a picture, a window made
// from a plain widget (a form) is a window, and a message box is an alert whose text is static
// text. Call once after the QApplication exists.
void InstallAccessibleRoles();

}  // namespace velkotvar::platform
