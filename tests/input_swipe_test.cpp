// Touch streams on the board and the selection they leave: straight drags,
// filled-in skips, bends at the lowest anchor, fallbacks to the start cell and
// the start flags that outlive their touches. Nothing here reaches an
// evaluation: every stream ends before its 300 ms are up.
#include <gtest/gtest.h>

#include "support/input_board.h"

namespace {

using input_test::allBut;
using input_test::Board;
using Cells = std::vector<int>;

struct Swipe {
  const char* name;
  const char* stream;
  Cells selected;
  Cells startFlags;
  Cells evaluatedBefore = {};  // cells showing the last segment found
  Cells evaluatedAfter = {};   // of those, the ones still showing it
};

// Line cells of 1, 15, 20 and 36: what a clearing from each repaints.
const Cells kLinesOf1 = {2, 3, 4, 5, 6, 7, 8, 13, 15, 19, 22, 25, 29, 31, 36};
const Cells kLinesOf15 = {1, 3, 5, 8, 9, 10, 13, 14, 16, 17, 18, 20, 21, 22, 25, 27, 29, 33, 36};
const Cells kLinesOf20 = {2, 5, 8, 10, 13, 14, 15, 19, 21, 22, 23, 24, 25, 26, 27, 32, 34};
const Cells kLinesOf36 = {1, 6, 8, 12, 15, 18, 22, 24, 29, 30, 31, 32, 33, 34, 35};

Cells with(Cells a, int n) {
  a.push_back(n);
  return a;
}

const Swipe kSwipes[] = {
    // Straight drags, one event per cell, in the eight directions.
    {"right", "B13 M14 M15 M16", {13, 14, 15, 16}, {13}},
    {"left", "B18 M17 M16", {16, 17, 18}, {18}},
    {"down", "B3 M9 M15 M21 M27 M33", {3, 9, 15, 21, 27, 33}, {3}},
    {"up", "B34 M28 M22", {22, 28, 34}, {34}},
    {"down-right", "B1 M8 M15 M22", {1, 8, 15, 22}, {1}},
    {"up-left", "B36 M29 M22", {22, 29, 36}, {36}},
    {"down-left", "B6 M11 M16 M21", {6, 11, 16, 21}, {6}},
    {"up-right", "B31 M26 M21 M16 M11 M6", {6, 11, 16, 21, 26, 31}, {31}},
    {"slow drag through the gaps", "B1 M1-2 M2 M2-3 M3", {1, 2, 3}, {1}},
    {"release on the last cell keeps the selection", "B13 M14 M15 E15", {13, 14, 15}, {13}},

    // Cells the finger skipped between two events are filled in.
    {"skip along a row", "B8 M11", {8, 9, 10, 11}, {8}},
    {"skip to the row's end", "B1 M6", {1, 2, 3, 4, 5, 6}, {1}},
    {"column 31 to 1 at once", "B31 M1", {1, 7, 13, 19, 25, 31}, {31}},
    {"diagonal 36 to 1 at once", "B36 M1", {1, 8, 15, 22, 29, 36}, {36}},
    {"a cell beside a line is not on it", "B1 M9", {1}, {1}},
    {"nothing limits the selection", "B1 M6 M36", {1, 2, 3, 4, 5, 6, 8, 15, 22, 29, 36}, {1}},

    // The anchor is the lowest selected cell in line with the finger.
    {"bend at the lowest anchor", "B1 M2 M3 M9", {1, 2, 3, 9}, {1}},
    {"a gap keeps the bend off the start's lines", "B1 M2 M3 M9 M9-10", {1, 9}, {1}},
    {"the bend grows on from its own cell", "B1 M2 M3 M9 M9-10 M10 Mo", {1, 9, 10}, {1}},
    {"lower anchor wins over the later one", "B3 C3 B1 M15", {1, 3, 8, 15}, {1, 3}},

    // Going back.
    {"back without a gap leaves cells selected", "B1 M2 M3 M4 M3", {1, 2, 3, 4}, {1}},
    {"back to 2 without a gap", "B1 M2 M3 M4 M2", {1, 2, 3, 4}, {1}},
    {"a gap on the way back shortens to the start", "B1 M2 M3 M4 M2 M2-3", {1}, {1}},
    {"slow drag back shortens", "B1 M2 M2-3 M3 M3-4 M4 M3-4 M3", {1, 2, 3}, {1}},
    {"moving inside the start cell", "B1 M1~", {1}, {1}},
    {"a box edge is a gap", "B1 M2 M3 M3>", {1}, {1}},
    {"off the board falls back to the start", "B1 M2 M3 Mo", {1}, {1}},
    {"a cell in line with nothing selected", "B1 M2 M3 M11", {1}, {1}},

    // The touch's end off the cells, and a broken-off touch.
    {"release in a gap keeps the start flag", "B1 M2 M3 E3-4", {}, {1}},
    {"release on a box edge", "B1 M2 E2v", {}, {1}},
    {"release off the board", "B1 M2 M3 Eo", {}, {1}},
    {"a cancelled touch keeps everything", "B1 M2 M3 C3", {1, 2, 3}, {1}},
    {"the next touch builds on a cancelled one", "B1 M2 C2 B8 M9", {1, 2, 8, 9}, {1, 8}},

    // Touches that make no start cell.
    {"began in a gap", "B1-2 M2 M3", {}, {}},
    {"began on a box edge", "B1> M2", {}, {}},
    {"began off the board", "Bo M1 M1-2 M2 Mo", {}, {}},

    // Start flags left by touches that ended off the cells.
    {"higher leftover: the new start governs", "B20 Eo B8 M9 M10 M10-11", {8}, {8, 20}},
    {"lower leftover keeps 9, 10 and 11", "B1 Eo B9 M10 M11 M10-11 M10", {9, 10, 11}, {1, 9}},
    {"without the leftover only 9 and 10 stay", "B9 M10 M11 M10-11 M10", {9, 10}, {9}},
    {"leftover 10 unselects the start 20", "B10 Eo B20 M21 M21-22", {21}, {10, 20}},
    {"and the drag goes on from 21",
     "B10 Eo B20 M21 M21-22 M22 M22-23 M23",
     {21, 22, 23},
     {10, 20}},
    {"leftover 20 empties the selection", "B20 Eo B25 M26 M26-27 M27", {}, {20, 25}},
    {"leftover 20 from 26 on", "B20 Eo B26 M27 M27-28 M28", {}, {20, 26}},
    {"leftovers pile up", "B30 Eo B12 M11-12 Eo B3 M4", {3, 4}, {3, 12, 30}},

    // A touch that begins while a release waits for its evaluation joins it.
    {"joins the waiting selection", "B1 M2 M3 E3 B4 M5", {1, 2, 3, 4, 5}, {1, 4}},
    {"a touch off the cells drops it", "B1 M2 M3 E3 Bo Eo", {}, {1}},

    // What a clearing repaints: every line cell of the governing start cell,
    // whatever its colour, and nothing else.
    {"lines of 1", "B1 M1-2", {1}, {1}, allBut({}), allBut(with(kLinesOf1, 1))},
    {"lines of 15", "B15 M15-16", {15}, {15}, allBut({}), allBut(with(kLinesOf15, 15))},
    {"lines of 20", "B20 M20-21", {20}, {20}, allBut({}), allBut(with(kLinesOf20, 20))},
    {"lines of 36", "B36 M35-36", {36}, {36}, allBut({}), allBut(with(kLinesOf36, 36))},
    {"inside the start cell only evaluated cells change", "B1 M1~", {1}, {1}, {3, 9, 15}, {9}},
    {"evaluated column 3-9-15, start 1", "B1 M1-2", {1}, {1}, {3, 9, 15}, {9}},
    {"a path paints over the evaluated colour", "B1 M3", {1, 2, 3}, {1}, {2, 3, 4}, {4}},
    {"starting on an evaluated cell", "B4", {4}, {4}, {2, 3, 4}, {2, 3}},
    {"release off the cells repaints all 36", "B1 M2 Eo", {}, {1}, allBut({}), {}},
    {"a lower leftover clears only its own lines", "B1 Eo B20 M21 M22 M22-23", {20, 21}, {1, 20}},
};

void PrintTo(const Swipe& s, std::ostream* os) { *os << '"' << s.stream << '"'; }

class InputSwipe : public testing::TestWithParam<Swipe> {};

TEST_P(InputSwipe, LeavesTheExpectedCellsFlagsAndColours) {
  const Swipe& s = GetParam();
  Board b;
  b.paintEvaluated(s.evaluatedBefore);
  b.play(s.stream);

  EXPECT_EQ(b.selected(), s.selected);
  EXPECT_EQ(b.startFlags(), s.startFlags);
  EXPECT_EQ(b.cellsIn(game::kSelectedColor), s.selected);
  EXPECT_EQ(b.cellsIn(game::kEvaluatedColor), s.evaluatedAfter);
  Cells normal;
  for (int n = 1; n <= game::kCells; ++n)
    if (std::count(s.selected.begin(), s.selected.end(), n) == 0 &&
        std::count(s.evaluatedAfter.begin(), s.evaluatedAfter.end(), n) == 0)
      normal.push_back(n);
  EXPECT_EQ(b.cellsIn(game::kNormalColor), normal);
}

INSTANTIATE_TEST_SUITE_P(Streams, InputSwipe, testing::ValuesIn(kSwipes),
                         [](const testing::TestParamInfo<Swipe>& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

// Every ordered pair of cells in line gives its own segment as the path, and
// no other pair extends anything.
TEST(InputSwipeRule, EveryPairOfCellsExtendsExactlyAlongItsLine) {
  Board b;
  int pairs = 0;
  for (int s = 1; s <= game::kCells; ++s) {
    for (int k = 1; k <= game::kCells; ++k) {
      if (s == k) continue;
      b.g.dispClicked.fill(false);
      b.g.dispClicked[s] = true;
      bool took = game::extendSelection(b.g, b.g.x[k], b.g.y[k]);
      int rs = (s - 1) / 6, cs = (s - 1) % 6, rk = (k - 1) / 6, ck = (k - 1) % 6;
      int dr = rk - rs, dc = ck - cs;
      bool line = dr == 0 || dc == 0 || dr == dc || dr == -dc;
      ASSERT_EQ(took, line) << s << " to " << k;
      Cells expected = {s};
      if (line) {
        ++pairs;
        int len = std::max(std::abs(dr), std::abs(dc));
        for (int i = 1; i <= len; ++i)
          expected.push_back(1 + (rs + i * dr / len) * 6 + (cs + i * dc / len));
        std::sort(expected.begin(), expected.end());
      }
      ASSERT_EQ(b.selected(), expected) << s << " to " << k;
    }
  }
  EXPECT_EQ(pairs, 580);
}

}  // namespace
