/*
 * Trims a view of the program's path down to a bare name, then copies it and lowercases the copy.
 */
#include "platform/qt/ApplicationTitle.h"

#include <cctype>

#include "platform/qt/ProgramHost.h"

namespace velkotvar::platform {

std::string ApplicationTitle(std::string_view programPath) {
  const auto slash = programPath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  // Without a full stop, find gives npos and substr keeps the whole name.
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    // A negative char passed to tolower would be undefined behaviour.
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::string ApplicationTitle() { return ApplicationTitle(ProgramPath()); }

}  // namespace velkotvar::platform
