#pragma once

// What tests read of their own process's memory, and a ceiling they hold it to, on Linux, on
// Windows and in WebAssembly alike.

#include <cstdint>

namespace velkotvar::support {

// Bytes of memory resident now (Linux's resident set, Windows' working set) and at most so far;
// -1 where they cannot be read. Neither allocates, so reading cannot move them.
std::int64_t ResidentBytes();
std::int64_t PeakResidentBytes();

// Holds the process to a ceiling of memory while it lives. On Linux the address space is capped,
// so that an allocation past it fails. Windows' only per-process cap, a job object's, is not
// enforced by Wine, so Kept() checks afterwards, on both, that the resident peak stayed below
// the ceiling (or below the peak before, where that was higher).
class MemoryCeiling {
 public:
  static MemoryCeiling Total(std::int64_t bytes);        // all the process may hold
  static MemoryCeiling AboveNow(std::int64_t headroom);  // this much more than it holds now
  MemoryCeiling(MemoryCeiling&& other) noexcept;
  MemoryCeiling(const MemoryCeiling&) = delete;
  MemoryCeiling& operator=(const MemoryCeiling&) = delete;
  ~MemoryCeiling();

  bool Kept() const;

 private:
  explicit MemoryCeiling(std::int64_t ceiling);

  std::int64_t ceiling_;
  std::uint64_t savedLimit_ = 0;  // Linux: the address-space limit to restore
  bool restore_ = false;
};

}  // namespace velkotvar::support
