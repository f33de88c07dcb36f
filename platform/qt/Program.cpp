#include "platform/qt/Program.h"

#include <QCoreApplication>

namespace velkotvar::platform {

std::string ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }

// On a desktop, fontconfig (or Windows) finds the face by its name.
void LoadProgramFonts() {}

void EndProgram() { QCoreApplication::quit(); }

}  // namespace velkotvar::platform
