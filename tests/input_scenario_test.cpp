// Swipes on the real board of a running game.
#include <gtest/gtest.h>

#include "support/screens_harness.h"

namespace {

using testsupport::GameHarness;

std::vector<int> selectedCells(game::Game& g) {
  std::vector<int> out;
  for (int n = 1; n <= game::kCells; ++n)
    if (g.dispClicked[n]) out.push_back(n);
  return out;
}

std::vector<int> cellsIn(game::Game& g, const plat::Color& c) {
  std::vector<int> out;
  for (int n = 1; n <= game::kCells; ++n)
    if (g.disp[n]->fill() == c) out.push_back(n);
  return out;
}

// A row, a column and both diagonals: exactly their cells turn blue, with the
// tack at the start and the tick at the release, and 300 ms later the
// evaluation has taken the selection away.
TEST(InputScenario, ADragTurnsExactlyItsCellsBlue) {
  struct Case {
    int from, to;
    std::vector<int> cells;
  };
  for (const auto& [from, to, cells] : std::initializer_list<Case>{
           {13, 16, {13, 14, 15, 16}},
           {33, 9, {9, 15, 21, 27, 33}},
           {1, 22, {1, 8, 15, 22}},
           {31, 6, {6, 11, 16, 21, 26, 31}},
       }) {
    GameHarness gh;
    gh.toBoard();
    game::Game& g = gh.game();
    gh.h.clearSounds();
    gh.swipe(from, to);

    EXPECT_EQ(selectedCells(g), cells) << from << " to " << to;
    EXPECT_EQ(cellsIn(g, game::kSelectedColor), cells) << from << " to " << to;
    EXPECT_EQ(gh.h.soundFiles(), (std::vector<std::string>{"tack.mp3", "tick.mp3"}));

    gh.h.advance(300);
    EXPECT_TRUE(selectedCells(g).empty());
    EXPECT_TRUE(cellsIn(g, game::kSelectedColor).empty());
    for (int n = 1; n <= game::kCells; ++n) EXPECT_FALSE(g.numClicked[n]) << n;
  }
}

// A screen over the board takes the board's handler away: a drag under it
// changes nothing, and the swipe released just before still falls due.
TEST(InputScenario, UnderThePauseOverlayTheBoardKeepsItsState) {
  testsupport::ScreensHarness sh;
  sh.toBoard();
  game::Game& g = sh.game();
  sh.swipe(1, 3);
  sh.press(testsupport::kPause);
  sh.h.clearSounds();
  sh.swipe(31, 36);
  EXPECT_EQ(selectedCells(g), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(cellsIn(g, game::kSelectedColor), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(sh.h.soundFiles().empty());

  sh.h.advance(300);
  EXPECT_TRUE(selectedCells(g).empty());
  EXPECT_FALSE(g.numClicked[1]);

  sh.press(testsupport::kResume);
  sh.swipe(31, 33);
  EXPECT_EQ(selectedCells(g), (std::vector<int>{31, 32, 33}));
}

}  // namespace
