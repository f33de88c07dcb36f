#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace velkotvar {

// The durations of several parts of every benchmark iteration. Parts timed microseconds apart can
// be set against each other iteration by iteration, so that load coming and going on a shared
// machine falls on both alike.
class PairedTimes {
 public:
  explicit PairedTimes(std::size_t parts) : nanoseconds_(parts) {}

  template <typename Body>
  void Time(std::size_t part, Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto stop = std::chrono::steady_clock::now();
    nanoseconds_[part].push_back(std::chrono::duration<double, std::nano>(stop - start).count());
  }

  double Median(std::size_t part) const;
  // The median over the iterations of part / reference.
  double MedianRatio(std::size_t part, std::size_t reference) const;

 private:
  std::vector<std::vector<double>> nanoseconds_;
};

}  // namespace velkotvar
