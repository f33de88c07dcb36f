#include "platform/qt/ProgramFonts.h"

namespace velkotvar::platform {

// On a desktop, fontconfig (or Windows) finds the face by its name.
void LoadProgramFonts() {}

}  // namespace velkotvar::platform
