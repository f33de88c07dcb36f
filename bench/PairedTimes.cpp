#include "bench/PairedTimes.h"

#include <algorithm>

namespace velkotvar {
namespace {

double MedianOf(std::vector<double> values) {
  if (values.empty()) return -1;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

double PairedTimes::Median(std::size_t part) const { return MedianOf(nanoseconds_[part]); }

double PairedTimes::MedianRatio(std::size_t part, std::size_t reference) const {
  std::vector<double> ratios;
  const std::vector<double>& a = nanoseconds_[part];
  const std::vector<double>& b = nanoseconds_[reference];
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (b[i] > 0) ratios.push_back(a[i] / b[i]);
  }
  return MedianOf(ratios);
}

}  // namespace velkotvar
