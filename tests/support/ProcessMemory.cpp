#include "tests/support/ProcessMemory.h"

#include <algorithm>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// psapi.h needs windows.h before it.
#include <psapi.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

namespace velkotvar::support {

#if defined(_WIN32)

namespace {

PROCESS_MEMORY_COUNTERS Counters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) counters.cb = 0;
  return counters;
}

}  // namespace

std::int64_t ResidentBytes() {
  const auto counters = Counters();
  return counters.cb == 0 ? -1 : static_cast<std::int64_t>(counters.WorkingSetSize);
}

std::int64_t PeakResidentBytes() {
  const auto counters = Counters();
  return counters.cb == 0 ? -1 : static_cast<std::int64_t>(counters.PeakWorkingSetSize);
}

MemoryCeiling MemoryCeiling::AboveNow(std::int64_t headroom) {
  return MemoryCeiling(ResidentBytes() + headroom);
}

MemoryCeiling::MemoryCeiling(std::int64_t ceiling)
    : ceiling_(std::max(ceiling, PeakResidentBytes())) {}

MemoryCeiling::~MemoryCeiling() = default;

#elif defined(__EMSCRIPTEN__)

// A WebAssembly program's memory is its linear memory, which grows and never shrinks: what it
// holds now is its peak, and no cap can be set from inside, so Kept() checks afterwards.
std::int64_t ResidentBytes() {
  return static_cast<std::int64_t>(__builtin_wasm_memory_size(0)) * 65536;
}

std::int64_t PeakResidentBytes() { return ResidentBytes(); }

MemoryCeiling MemoryCeiling::AboveNow(std::int64_t headroom) {
  return MemoryCeiling(ResidentBytes() + headroom);
}

MemoryCeiling::MemoryCeiling(std::int64_t ceiling)
    : ceiling_(std::max(ceiling, PeakResidentBytes())) {}

MemoryCeiling::~MemoryCeiling() = default;

#else

namespace {

// A whole small /proc file, read without allocating.
bool ReadProcFile(const char* path, char (&text)[4096]) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  const ssize_t length = read(fd, text, sizeof text - 1);
  close(fd);
  if (length <= 0) return false;
  text[length] = '\0';
  return true;
}

// Field `index` (0-based) of /proc/self/statm, in bytes.
std::int64_t StatmBytes(int index) {
  char text[4096];
  if (!ReadProcFile("/proc/self/statm", text)) return -1;
  long fields[2] = {-1, -1};
  if (std::sscanf(text, "%ld %ld", &fields[0], &fields[1]) != 2) return -1;
  return static_cast<std::int64_t>(fields[index]) * sysconf(_SC_PAGESIZE);
}

}  // namespace

std::int64_t ResidentBytes() { return StatmBytes(1); }

std::int64_t PeakResidentBytes() {
  char text[4096];
  if (!ReadProcFile("/proc/self/status", text)) return -1;
  const char* line = std::strstr(text, "VmHWM:");
  long kilobytes = 0;
  if (line == nullptr || std::sscanf(line, "VmHWM: %ld kB", &kilobytes) != 1) return -1;
  return static_cast<std::int64_t>(kilobytes) * 1024;
}

MemoryCeiling MemoryCeiling::AboveNow(std::int64_t headroom) {
  return MemoryCeiling(StatmBytes(0) + headroom);  // the address space mapped now
}

MemoryCeiling::MemoryCeiling(std::int64_t ceiling)
    : ceiling_(std::max(ceiling, PeakResidentBytes())) {
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  savedLimit_ = limit.rlim_cur;
  restore_ = true;
  limit.rlim_cur = static_cast<rlim_t>(ceiling);
  setrlimit(RLIMIT_AS, &limit);
}

MemoryCeiling::~MemoryCeiling() {
  if (!restore_) return;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = static_cast<rlim_t>(savedLimit_);
  setrlimit(RLIMIT_AS, &limit);
}

#endif

MemoryCeiling MemoryCeiling::Total(std::int64_t bytes) { return MemoryCeiling(bytes); }

MemoryCeiling::MemoryCeiling(MemoryCeiling&& other) noexcept
    : ceiling_(other.ceiling_), savedLimit_(other.savedLimit_), restore_(other.restore_) {
  other.restore_ = false;
}

bool MemoryCeiling::Kept() const { return PeakResidentBytes() <= ceiling_; }

}  // namespace velkotvar::support
