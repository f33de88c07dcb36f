#include "platform/qt/ProgramHost.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QString>
#include <QWidget>

namespace velkotvar::platform {

std::string ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }

// Wine's Tahoma-metric face (Debian's fonts-wine), which lies where fontconfig does not look: made
// known to this program alone, so that installing it changes no other program's fonts. Windows
// has Tahoma itself; where neither is found, the windows fit their labels to the face that stands
// in.
void LoadProgramFonts() {
  const QString face = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                              QStringLiteral("wine/fonts/tahoma.ttf"));
  if (!face.isEmpty()) QFontDatabase::addApplicationFont(face);
}

void PlaceFirstWindow(QWidget&) {}

void EndProgram() { QCoreApplication::quit(); }

}  // namespace velkotvar::platform
