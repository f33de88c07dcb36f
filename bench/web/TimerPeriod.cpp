// The rotation timer's period in a page: the real windows, a triangle of radius 20 turning at
// speed 10, as the desktop's TimerPeriod benchmark drives them. Prints the periods between ticks
// to the console, one line: "timer_periods_ms P1 P2 ...".

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qt/Application.h"
#include "platform/qt/WindowTimer.h"
#include "ui/Program.h"

namespace {

constexpr std::size_t kPeriods = 300;

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::platform::InitApplication();
  Program program;
  program.Form1.setVisible(true);
  const auto find = [&](const char* name) {
    return program.Form1.findChild<QObject*>(QString::fromLatin1(name));
  };
  std::vector<std::chrono::steady_clock::time_point> ticks;
  ticks.reserve(kPeriods + 2);
  QObject::connect(qobject_cast<velkotvar::platform::WindowTimer*>(find("Timer1")),
                   &velkotvar::platform::WindowTimer::Timer, [&] {
                     ticks.push_back(std::chrono::steady_clock::now());
                     if (ticks.size() != kPeriods + 2) return;
                     qobject_cast<QPushButton*>(find("Button3"))->click();
                     // From the second period on, as the desktop's benchmark counts them.
                     std::string line = "timer_periods_ms";
                     for (std::size_t i = 2; i < ticks.size(); ++i) {
                       const std::chrono::duration<double, std::milli> period =
                           ticks[i] - ticks[i - 1];
                       line += ' ' + std::to_string(period.count());
                     }
                     std::printf("%s\n", line.c_str());
                     std::fflush(stdout);
                   });
  // The page has settled from loading a second after the window shows.
  QTimer::singleShot(1000, [&] {
    qobject_cast<QLineEdit*>(find("Edit1"))->setText("1");
    qobject_cast<QLineEdit*>(find("Edit4"))->setText("10");
    qobject_cast<QLineEdit*>(find("Edit2"))->setText("20");
    qobject_cast<QLineEdit*>(find("Edit3"))->setText("3");
    qobject_cast<QPushButton*>(find("Button1"))->click();
    qobject_cast<QPushButton*>(find("Button2"))->click();
  });
  return QApplication::exec();
}
