#pragma once

#include <functional>

namespace velkotvar {

// Runs the event loop after calling start(): once BENCH_WARMUP_MS (default 1500) have passed,
// reads the CPU time of this process and of the X server whose process id
// is in BENCH_XSERVER_PID from /proc; reads them again BENCH_WINDOW_MS (default 3000) later,
// prints "cpu_s PROGRAM XSERVER window_s WALL" and ends the loop. Returns exec()'s result.
int RunAndReportCpu(const std::function<void()>& start);

// The CPU time of all of a process's threads in seconds, from /proc; -1 when it cannot be read.
double CpuSeconds(long pid);

// The X server's process id from BENCH_XSERVER_PID, or -1.
long XServerPid();

}  // namespace velkotvar
