#include "bench/CpuWhileRunning.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace velkotvar {
namespace {

int Milliseconds(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : otherwise;
}

}  // namespace

// utime + stime, fields 14 and 15 of /proc/PID/stat, in seconds; -1 when unreadable.
double CpuSeconds(long pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::strtod(field.c_str(), nullptr);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long XServerPid() {
  const char* server = std::getenv("BENCH_XSERVER_PID");
  return server != nullptr ? std::atol(server) : -1;
}

int RunAndReportCpu(const std::function<void()>& start) {
  const long server = XServerPid();
  double program0 = 0, server0 = 0;
  QElapsedTimer wall;
  start();
  QTimer::singleShot(Milliseconds("BENCH_WARMUP_MS", 1500), Qt::PreciseTimer, qApp, [&] {
    program0 = CpuSeconds(getpid());
    server0 = server < 0 ? 0 : CpuSeconds(server);
    wall.start();
    QTimer::singleShot(Milliseconds("BENCH_WINDOW_MS", 3000), Qt::PreciseTimer, qApp, [&] {
      const double program = CpuSeconds(getpid()) - program0;
      const double xserver = server < 0 ? 0 : CpuSeconds(server) - server0;
      std::printf("cpu_s %.2f %.2f window_s %.3f\n", program, xserver,
                  static_cast<double>(wall.nsecsElapsed()) * 1e-9);
      std::fflush(stdout);
      QCoreApplication::quit();
    });
  });
  return QCoreApplication::exec();
}

}  // namespace velkotvar
