// Answer checking in a running game: whole puzzles and the evaluations and
// animations that fall due after the board has changed under them.
#include <gtest/gtest.h>

#include "game/checking/checking.h"
#include "game/input/input.h"
#include "game/scene/segments.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

constexpr std::int64_t kEvaluationMs = 300;
constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};

void swipeSegment(GameHarness& gh, int i) {
  const auto& cells = game::segmentTable()[i].cells;
  gh.swipe(cells.front(), cells.back());
}

int solvedCount(const game::Game& g) {
  int n = 0;
  for (int k = 1; k <= game::kTargets; ++k) n += g.objNumIsSolved[k];
  return n;
}

int largeNumbersShown(GameHarness& gh) {
  int n = 0;
  for (const auto& e : gh.h.stage())
    n += e.kind == plat::Kind::Text && e.visible && e.obj->fontSize() == 50;
  return n;
}

// Each target's own segment has its value, and the 20 are distinct.
TEST(CheckingScenario, AWholePuzzleIsSolvedToTheResultPanel) {
  GameHarness gh;
  gh.toBoard();
  game::Game& g = gh.game();
  for (int k = 1; k <= game::kTargets; ++k) {
    swipeSegment(gh, g.objIdx[k]);
    gh.h.advance(kEvaluationMs);
    EXPECT_EQ(solvedCount(g), k);
    EXPECT_TRUE(g.recta[g.objIdx[k]]);
  }
  EXPECT_TRUE(g.roundedRectGameOver);
  ASSERT_TRUE(g.yourTime);
  EXPECT_EQ(g.solvedPuzzle->text(), "Solved puzzle(s):     1");
  EXPECT_EQ(g.p.documents.read("solved.txt"), "1");
  gh.h.advance(800);
  for (int k = 1; k <= game::kTargets; ++k) EXPECT_EQ(g.dispNum[k]->fill(), game::kSolvedColor);
  EXPECT_EQ(largeNumbersShown(gh), 0);
}

// The swipe is released on one board and falls due on the next: the new
// board is left as it was built.
TEST(CheckingScenario, AnEvaluationDueOnANewPuzzleTouchesNothing) {
  GameHarness gh;
  gh.toBoard();
  game::Game& g = gh.game();
  swipeSegment(gh, g.objIdx[1]);
  gh.h.advance(kEvaluationMs - 100);
  game::generatePuzzle(g);
  // The new board's first cells are selected, as a fresh touch would leave
  // them, with the old release still due.
  g.dispClicked[1] = g.dispClicked[2] = true;
  const int sum12 = g.sumTable[1];
  g.objNum[1] = sum12;
  gh.h.advance(100);
  EXPECT_EQ(solvedCount(g), 0);
  EXPECT_FALSE(g.used[1]);
  EXPECT_FALSE(g.dispInvalid || g.dispused);
  EXPECT_FALSE(g.dispClicked[1] || g.dispClicked[2]);
}

// The board's handler is taken away in the 300 ms (as a screen over the board
// does): what falls due under it evaluates nothing; given back in time, the
// evaluation runs as usual.
TEST(CheckingScenario, TheBoardHandlerDecidesWhetherALateEvaluationActs) {
  struct Case {
    const char* what;
    std::int64_t backAfterMs;  // from the release
    bool solves;
  };
  for (const Case c : {Case{"back after the evaluation fell due", 400, false},
                       Case{"back before it fell due", 200, true}}) {
    SCOPED_TRACE(c.what);
    GameHarness gh;
    gh.toBoard();
    game::Game& g = gh.game();
    swipeSegment(gh, g.objIdx[1]);
    gh.h.advance(50);
    game::removeDispListener(g);
    gh.h.advance(c.backAfterMs - 50);
    game::setDispListener(g);
    gh.h.advance(500);
    EXPECT_EQ(solvedCount(g) == 1, c.solves);
    EXPECT_EQ(g.recta[g.objIdx[1]], c.solves);
    for (int n = 1; n <= game::kCells; ++n) {
      EXPECT_FALSE(g.dispClicked[n]) << n;
      EXPECT_FALSE(g.numClicked[n]) << n;
    }
  }
}

// A new puzzle built inside the 800 ms of the last solve: no old large number
// stays, and the new targets keep their colour.
TEST(CheckingScenario, ANewPuzzleInsideTheSolveAnimationStartsClean) {
  GameHarness gh;
  gh.toBoard();
  game::Game& g = gh.game();
  for (int k = 1; k <= game::kTargets; ++k) {
    swipeSegment(gh, g.objIdx[k]);
    gh.h.advance(kEvaluationMs);
  }
  ASSERT_TRUE(g.roundedRectGameOver);
  ASSERT_GT(largeNumbersShown(gh), 0);
  gh.h.advance(400);
  game::cleanRects(g);
  game::generatePuzzle(g);
  EXPECT_EQ(largeNumbersShown(gh), 0);
  gh.h.advance(1000);
  for (int k = 1; k <= game::kTargets; ++k) EXPECT_EQ(g.dispNum[k]->fill(), kTargetColor) << k;
}

}  // namespace
