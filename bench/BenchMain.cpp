// The painting and window benchmarks in one run, followed by their figures against the targets.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <iostream>

#include "bench/Results.h"
#include "bench/Targets.h"
#include "platform/qt/Application.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  velkotvar::platform::InitApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The benchmark log goes to stderr, the table rows alone to stdout.
  velkotvar::Results results;
  results.SetOutputStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  velkotvar::PrintTargetRows(results, std::cout);
  return 0;
}
