#include <emscripten.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "platform/qt/ProgramHost.h"

namespace velkotvar::platform {

std::string ProgramPath() { return "velkotvar.js"; }

// The page fetches the face, a file beside it, while the program loads, and puts it into the
// program's file system before the program starts (resources/web/index.html). Where it could not
// be had, the windows fit their labels to the fallback face, as on a desktop without it.
// Text the windows leave to the default font (the boxes') gets a Linux desktop's, DejaVu Sans at
// 9 points, which Qt builds into a page, in place of the page's own default, Vera at 12.
void LoadProgramFonts() {
  QFontDatabase::addApplicationFont(QStringLiteral("/tahoma.ttf"));
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("DejaVu Sans")});
  font.setPointSize(9);
  QApplication::setFont(font);
}

void PlaceFirstWindow(QWidget& window) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Qt 6.8 centres a page's first window; Qt 6.4 puts it in the corner, and there this moves it.
  window.move(0, 0);
#else
  Q_UNUSED(window);
#endif
}

// A page's event loop never returns to main, and quitting it is nothing the page sees (Qt 6.4's
// ran on into a stack that was gone). So the program tells the page, which takes the windows away
// and says that it has ended; nothing is left running (the caller stops the rotation).
void EndProgram() {
  EM_ASM({
    if (Module.programEnded) Module.programEnded();
  });
}

}  // namespace velkotvar::platform
