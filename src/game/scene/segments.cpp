#include "game/scene/segments.h"

#include <cassert>

namespace game {

namespace {

struct Family {
  const char* prefix;
  int step;                 // cell-number step along the line
  std::vector<int> starts;  // top (or left) cell of each whole run, in index order
};

int column(int cell) { return (cell - 1) % 6; }
int row(int cell) { return (cell - 1) / 6; }

// Whether the line may go one step further from cell without leaving the
// board or wrapping into the next row.
bool continues(int cell, int step) {
  switch (step) {
    case 1:
      return column(cell) < 5;
    case 6:
      return row(cell) < 5;
    case 7:
      return column(cell) < 5 && row(cell) < 5;
    case 5:
      return column(cell) > 0 && row(cell) < 5;
  }
  return false;
}

std::array<Segment, 291> buildTable() {
  const Family families[] = {
      {"hv", 1, {1, 7, 13, 19, 25, 31}},
      {"vh", 6, {1, 2, 3, 4, 5, 6}},
      {"d", 7, {5, 4, 3, 2, 1, 7, 13, 19, 25}},
      {"s", 5, {2, 3, 4, 5, 6, 12, 18, 24, 30}},
  };
  std::array<Segment, 291> table;
  int index = 1;
  for (const Family& f : families) {
    for (int start : f.starts) {
      std::vector<int> run{start};
      while (continues(run.back(), f.step)) run.push_back(run.back() + f.step);
      // Inside a run: by first cell, then shortest first.
      for (std::size_t a = 0; a + 1 < run.size(); ++a) {
        for (std::size_t b = a + 1; b < run.size(); ++b) {
          Segment& s = table[index++];
          s.cells.assign(run.begin() + a, run.begin() + b + 1);
          s.name = f.prefix + std::to_string(run[a]) + std::to_string(run[b]);
        }
      }
    }
  }
  assert(index == 291);
  return table;
}

}  // namespace

const std::array<Segment, 291>& segmentTable() {
  static const std::array<Segment, 291> table = buildTable();
  return table;
}

std::array<int, 291> segmentSums(const std::array<int, 37>& digits) {
  const auto& table = segmentTable();
  std::array<int, 291> sums{};
  for (int i = 1; i <= 290; ++i) {
    for (int cell : table[i].cells) sums[i] += digits[cell];
  }
  return sums;
}

}  // namespace game
