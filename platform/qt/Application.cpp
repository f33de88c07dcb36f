#include "platform/qt/Application.h"

#include <QApplication>
#include <QFont>

#include "platform/qt/AccessibleRoles.h"
#include "platform/qt/ProgramHost.h"

namespace velkotvar::platform {

void InitApplication() {
  // The windows ask for Tahoma by name: Windows has it, and elsewhere the program loads Wine's
  // Tahoma-metric face; where it is missing, the closest face stands in and the labels fit
  // themselves to it. Wine's bold face is barely bolder than the regular one, so only the
  // regular one is loaded and bold text is left to the font engine's emboldening.
  // Text is hinted vertically only, so that it keeps the face's own widths, which the windows'
  // layout is measured in: fully hinted, each letter's width is rounded to a pixel, and an 11 px
  // caption grows by up to 7 px (on Windows, where that is the default).
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferVerticalHinting);
  QApplication::setFont(font);
  LoadProgramFonts();
  InstallAccessibleRoles();
}

}  // namespace velkotvar::platform
