// The benches' main: Google Benchmark's usual console output, then every
// figure that has a name in the table of targets, beside its target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "figures.h"
#include "targets.h"

namespace {

double nanosecondsPer(benchmark::TimeUnit u) {
  switch (u) {
    case benchmark::kNanosecond:
      return 1;
    case benchmark::kMicrosecond:
      return 1e3;
    case benchmark::kMillisecond:
      return 1e6;
    case benchmark::kSecond:
      return 1e9;
  }
  return 1;
}

// Any unit but these three, "s" included, counts as seconds.
double nanosecondsIn(const std::string& unit) {
  if (unit == "ns") return 1;
  if (unit == "us") return 1e3;
  if (unit == "ms") return 1e6;
  return 1e9;
}

// Each benchmark's figure: its median when it ran repeatedly, else its one run.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Plain runs and the median pass; the mean, the deviation and other aggregates are dropped.
      if (run.run_type != Run::RT_Iteration && !median) continue;
      // The run name holds arguments and suffixes such as "/manual_time" but not the aggregate's,
      // so a median finds the same entry as its runs.
      const std::string name = run.run_name.str();
      auto it = benchfig::targets().find(name);
      if (it == benchfig::targets().end()) continue;
      const benchfig::Target& t = it->second;
      // Goes through nanoseconds because a benchmark may report in another unit than its target's:
      // 850 us per iteration is 850,000 ns, which is 0.85 against a limit in ms.
      double ns = run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
      benchfig::Figure f{t.title, ns / nanosecondsIn(t.unit), t.unit, t.limit,
                         median ? "median of " + std::to_string(run.repetitions) : ""};
      // Repetitions share one title: the first run adds the row, later runs leave it alone, and
      // the median overwrites it.
      auto at = std::find_if(figures.begin(), figures.end(),
                             [&](const benchfig::Figure& g) { return g.name == f.name; });
      if (at == figures.end())
        figures.push_back(f);
      else if (median)
        *at = f;
    }
  }
  std::vector<benchfig::Figure> figures;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken the flags it knows out of argv, so an argument still left stops the
  // program before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  int missed = benchfig::printFigures("Benchmarks (time per call, wall clock)", collector.figures);
  return missed == 0 ? 0 : 1;
}
