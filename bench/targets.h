// What each benchmark is held to: registered beside the benchmark, read by
// the benches' own main when it prints the table of figures.
#pragma once

#include <map>
#include <string>

namespace benchfig {

struct Target {
  std::string title;  // the figure's name in the table
  double limit = -1;  // at most this much; negative: no target
  std::string unit;   // "us" or "ms"
};

inline std::map<std::string, Target>& targets() {
  static std::map<std::string, Target> all;
  return all;
}

// One per benchmark name (as Google Benchmark prints it, arguments included).
struct HeldTo {
  HeldTo(const std::string& benchmark, Target t) { targets()[benchmark] = std::move(t); }
};

}  // namespace benchfig
