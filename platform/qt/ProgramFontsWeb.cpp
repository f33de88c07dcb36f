#include <QFontDatabase>
#include <QString>

#include "platform/qt/ProgramFonts.h"

namespace velkotvar::platform {

// The page fetches the face, a file beside it, while the program loads, and puts it into the
// program's file system before the program starts (resources/web/index.html). Where it could not
// be had, the windows fit their labels to the fallback face, as on a desktop without it.
void LoadProgramFonts() { QFontDatabase::addApplicationFont(QStringLiteral("/tahoma.ttf")); }

}  // namespace velkotvar::platform
