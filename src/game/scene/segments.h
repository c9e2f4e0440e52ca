// The 290 straight segments of the board, in segment-index order.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

struct Segment {
  std::string name;        // "hv12", "vh17", "d512", "s27"
  std::vector<int> cells;  // cell numbers along the line, first to last
};

// Index 1..290; slot 0 is empty.
const std::array<Segment, 291>& segmentTable();

// The digit sum of every segment of a board, by segment index (slot 0 is 0);
// digits holds r[1..36].
std::array<int, 291> segmentSums(const std::array<int, 37>& digits);

}  // namespace game
