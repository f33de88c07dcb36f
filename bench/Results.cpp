#include "bench/Results.h"

#include <algorithm>

namespace velkotvar {
namespace {

std::string Key(const std::string& name, const std::string& args) {
  return args.empty() ? name : name + "/" + args;
}

// Google Benchmark 1.8 replaced Run::error_occurred with Run::skipped.
template <typename R>
bool Completed(const R& run) {
  if constexpr (requires { run.error_occurred; }) {
    return !run.error_occurred;
  } else {
    return !run.skipped;
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void Results::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Iteration && Completed(run)) {
      runs_[Key(run.run_name.function_name, run.run_name.args)].push_back(run);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

double Results::CpuNanoseconds(const std::string& name, const std::string& args) const {
  const auto found = runs_.find(Key(name, args));
  if (found == runs_.end()) return -1;
  std::vector<double> times;
  for (const Run& run : found->second) {
    times.push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1e9);
  }
  return times.empty() ? -1 : *std::min_element(times.begin(), times.end());
}

double Results::Counter(const std::string& name, const std::string& args,
                        const std::string& counter) const {
  const auto found = runs_.find(Key(name, args));
  if (found == runs_.end()) return -1;
  std::vector<double> values;
  for (const Run& run : found->second) {
    const auto value = run.counters.find(counter);
    if (value != run.counters.end()) values.push_back(value->second.value);
  }
  return Median(values);
}

}  // namespace velkotvar
