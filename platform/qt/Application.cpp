#include "platform/qt/Application.h"

#include <QApplication>
#include <QFont>
#include <cctype>

#include "platform/qt/AccessibleRoles.h"
#include "platform/qt/Program.h"

namespace velkotvar::platform {

std::string ApplicationTitle(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::string ApplicationTitle() { return ApplicationTitle(ProgramPath()); }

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
