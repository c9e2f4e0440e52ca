// The figures `make bench` reports, each beside the target it is held to, in
// one table for the benchmarks and one for the measuring program.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace benchfig {

struct Figure {
  std::string name;
  double value = 0;
  std::string unit;    // "us", "ms", "%", "MB"
  double target = -1;  // at most this much; negative: shown without a target
  std::string note;    // how it was taken (spread of repeats, ...)
  bool hasTarget() const { return target >= 0; }
  bool met() const { return !hasTarget() || value <= target; }
};

inline std::string amount(double v, const std::string& unit) {
  char buf[64];
  const char* fmt = std::fabs(v) >= 100 ? "%.0f %s" : std::fabs(v) >= 10 ? "%.1f %s" : "%.2f %s";
  std::snprintf(buf, sizeof buf, fmt, v, unit.c_str());
  return buf;
}

// Prints the table and returns how many targets were missed.
inline int printFigures(const std::string& title, const std::vector<Figure>& figures) {
  std::printf("\n%s\n", title.c_str());
  std::printf("  %-44s %12s  %-12s %s\n", "figure", "measured", "target", "verdict");
  int missed = 0, targets = 0;
  for (const Figure& f : figures) {
    std::string target = f.hasTarget() ? "<= " + amount(f.target, f.unit) : "(none)";
    const char* verdict = !f.hasTarget() ? "-" : f.met() ? "met" : "MISSED";
    std::printf("  %-44s %12s  %-12s %-7s%s%s\n", f.name.c_str(), amount(f.value, f.unit).c_str(),
                target.c_str(), verdict, f.note.empty() ? "" : "  ", f.note.c_str());
    if (f.hasTarget()) ++targets, missed += !f.met();
  }
  if (missed == 0)
    std::printf("  all %d targets met\n", targets);
  else
    std::printf("  %d of %d targets MISSED\n", missed, targets);
  std::fflush(stdout);
  return missed;
}

}  // namespace benchfig
