// The least a Qt page does to show a window: a plain widget of the main window's size, shown as
// the program shows its main window. What the program's load to its first paint is set against.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(767, 624);
  // show() would fill the page's screen.
  window.setVisible(true);
  return QApplication::exec();
}
