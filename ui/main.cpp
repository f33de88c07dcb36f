#include <QApplication>

#include "platform/qt/Application.h"
#include "platform/qt/ProgramHost.h"
#include "ui/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::platform::InitApplication();
  Program program;
  // The message boxes' title bars carry the program's icon too, where the desktop shows one (a
  // web page's Qt-drawn title bars would show Qt's logo).
  QApplication::setWindowIcon(program.Form1.windowIcon());
  // At its designed size: show() fills the screen where the platform asks for that (a web page).
  velkotvar::platform::PlaceFirstWindow(program.Form1);
  program.Form1.setVisible(true);
  return QApplication::exec();
}
