#pragma once

#include <string>
#include <string_view>

namespace velkotvar::platform {

// The caption of the program's message boxes: the program file's name without its folder, cut at
// its first full stop, its first character unchanged and the rest in lower case.
std::string ApplicationTitle(std::string_view programPath);
std::string ApplicationTitle();  // of the running program

}  // namespace velkotvar::platform
