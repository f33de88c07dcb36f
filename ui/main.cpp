#include <QApplication>

#include "platform/qt/Application.h"
#include "ui/Program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::platform::InitApplication();
  Program program;
  program.Form1.show();
  return QApplication::exec();
}
