#pragma once

// What differs between a program on a desktop and one in a web page.

#include <string>

class QWidget;

namespace velkotvar::platform {

// The program file's path: on a desktop the executable's; a web page's program has none, and the
// script the page starts it from, named after it, stands in.
std::string ProgramPath();

// Makes the Tahoma-metric face that the windows ask for known to Qt where the machine's fonts do
// not hold it (on Linux, and in a web page, which has no fonts of its own). Call once after the
// QApplication exists, before a window is made.
void LoadProgramFonts();

// Puts the program's first window where a desktop without a window manager would: in a web page
// the top-left corner of the page; elsewhere the window manager decides. Call before it first shows.
void PlaceFirstWindow(QWidget& window);

// Ends the program: on a desktop its event loop returns once the current event is handled; in a
// web page, where it never does, the page takes the windows away and says that it has ended.
void EndProgram();

}  // namespace velkotvar::platform
