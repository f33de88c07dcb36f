#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace velkotvar {

// Prints the runs as the console reporter does and keeps every repetition of each benchmark, so
// that figures measured in the same run can be set against each other.
class Results : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // The least over the repetitions of the CPU time per iteration in nanoseconds: other work on
  // the machine only ever adds time. Negative when the benchmark did not run. `name` is the
  // function name, `args` as the benchmark names them ("N:3/pen:1").
  double CpuNanoseconds(const std::string& name, const std::string& args = "") const;
  // The median over the repetitions of a user counter; negative when absent.
  double Counter(const std::string& name, const std::string& args,
                 const std::string& counter) const;

 private:
  std::map<std::string, std::vector<Run>> runs_;
};

}  // namespace velkotvar
