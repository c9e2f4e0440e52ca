// What a new puzzle clears, and what it leaves for others to clear.
#include <gtest/gtest.h>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

// Leaves a puzzle in the middle of play: cells selected, targets solved,
// segments used and marked, a message and the route flags up.
void dirty(GameHarness& t) {
  game::Game& g = t.game();
  auto& d = t.p().display;
  for (int n = 1; n <= 36; n += 5) g.dispClicked[n] = true;
  g.numClicked[4] = true;
  for (int k = 1; k <= 20; k += 3) g.objNumIsSolved[k] = true;
  for (int i = 1; i <= 7; ++i) g.n[i] = i;
  for (int i : {1, 90, 181, 290}) {
    g.used[i] = true;
    g.recta[i] = true;
    g.rect[i] = d.newRoundedRect(50, 50, 20, 10, 4);
  }
  g.checkIfmatch = true;
  g.fromStartRule = g.fromYesListener = true;
  g.roundedRectExists = g.roundedRectGameOver = true;
  g.dispInvalid = d.newText("invalid input!", 100, 100, "Arial", 16);
  g.dispused = d.newText("combination already used!", 100, 120, "Arial", 16);
}

TEST(SceneResets, ANewPuzzleStartsClean) {
  GameHarness t;
  t.passSplash();
  dirty(t);
  game::Game& g = t.game();
  game::generatePuzzle(g);
  for (int n = 1; n <= 36; ++n) EXPECT_FALSE(g.dispClicked[n]) << n;
  for (int k = 1; k <= 20; ++k) EXPECT_FALSE(g.objNumIsSolved[k]) << k;
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(g.n[i], 0);
  for (int i = 1; i <= 290; ++i) EXPECT_FALSE(g.used[i]) << i;
  EXPECT_FALSE(g.checkIfmatch);
  EXPECT_FALSE(g.fromStartRule);
  EXPECT_FALSE(g.fromYesListener);
  EXPECT_FALSE(g.dispInvalid);
  EXPECT_FALSE(g.dispused);
  EXPECT_TRUE(t.h.findText("invalid input!").empty());
  EXPECT_TRUE(t.h.findText("combination already used!").empty());
}

TEST(SceneResets, ABuildLeavesWhatItsCallersClear) {
  GameHarness t;
  t.passSplash();
  dirty(t);
  game::Game& g = t.game();
  game::startTimer(g);
  t.h.advance(2000);
  const std::string sec = g.dispSec->text();
  g.roundedRectExists = false;
  game::generatePuzzle(g);
  // Start flags go only with an evaluation; marks the build looks for only
  // when one is known to be on the board.
  EXPECT_TRUE(g.numClicked[4]);
  EXPECT_TRUE(g.rect[90]);
  EXPECT_TRUE(g.recta[90]);
  EXPECT_FALSE(g.roundedRectExists);
  EXPECT_TRUE(g.roundedRectGameOver);
  // The clock is its callers' business too.
  ASSERT_TRUE(g.dispSec);
  EXPECT_EQ(g.dispSec->text(), sec);
  t.h.advance(995);
  EXPECT_NE(g.dispSec->text(), sec);
}

// However it is reached, a build with a mark on the board starts without it;
// the game-state flags stay as its callers left them.
TEST(SceneResets, ABuildTakesTheMarksOffTheBoard) {
  GameHarness t;
  t.passSplash();
  dirty(t);
  game::Game& g = t.game();
  game::generatePuzzle(g);
  for (int i = 1; i <= 290; ++i) {
    EXPECT_FALSE(g.rect[i]) << i;
    EXPECT_FALSE(g.recta[i]) << i;
  }
  EXPECT_TRUE(g.roundedRectExists);
  EXPECT_TRUE(g.roundedRectGameOver);
}

TEST(SceneResets, CleanRectsTakesEveryMarkAndMayRunTwice) {
  GameHarness t;
  t.passSplash();
  dirty(t);
  game::Game& g = t.game();
  const auto before = t.p().display.drawOrder().size();
  game::cleanRects(g);
  for (int i = 1; i <= 290; ++i) {
    EXPECT_FALSE(g.recta[i]) << i;
    EXPECT_FALSE(g.rect[i]) << i;
  }
  EXPECT_EQ(t.p().display.drawOrder().size(), before - 4);
  game::cleanRects(g);
  EXPECT_EQ(t.p().display.drawOrder().size(), before - 4);
  // Its callers look after the game-state flags.
  EXPECT_TRUE(g.roundedRectExists);
}

TEST(SceneResets, CleanDisplayRemovesTheBoardTextsAndTheTopBar) {
  GameHarness t;
  t.passSplash();
  dirty(t);
  game::Game& g = t.game();
  game::cleanDisplay(g);
  for (int n = 1; n <= 36; ++n) EXPECT_FALSE(g.disp[n]);
  for (int k = 1; k <= 20; ++k) EXPECT_FALSE(g.dispNum[k]);
  EXPECT_FALSE(g.refreshBtn || g.refreshBtnText || g.rulesBtn || g.rulesBtnText || g.pauseBtn ||
               g.pauseBtnText || g.dispInst || g.dispInvalid || g.dispused);
  EXPECT_TRUE(t.h.findText("refresh").empty());
  EXPECT_FALSE(g.dispClicked[1]);  // it runs resetFlags on the way
  EXPECT_TRUE(g.used[1]);          // but not resetUsed
  game::cleanDisplay(g);           // a second run finds nothing to do
  EXPECT_EQ(g.sceneGroup->numChildren(), 21u);
}

}  // namespace
