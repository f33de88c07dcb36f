#include "platform/qt/Program.h"

#include <QCoreApplication>

namespace velkotvar::platform {

// On a desktop, fontconfig (or Windows) finds the face by its name.
void LoadProgramFonts() {}

void EndProgram() { QCoreApplication::quit(); }

}  // namespace velkotvar::platform
