#pragma once

namespace velkotvar::platform {

// The program's start, once the QApplication exists and before a window is made: text hinted
// vertically only, the Tahoma-metric face the windows are measured in loaded where the machine
// lacks it (LoadProgramFonts), and the accessible roles the windows expect.
void InitApplication();

}  // namespace velkotvar::platform
