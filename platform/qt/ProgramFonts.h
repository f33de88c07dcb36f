#pragma once

namespace velkotvar::platform {

// Makes the Tahoma-metric face that the windows ask for known to Qt where the machine cannot
// (in a web page, which has no fonts of its own); elsewhere the machine's fonts already hold it.
// Call once after the QApplication exists, before a window is made.
void LoadProgramFonts();

}  // namespace velkotvar::platform
