// Evaluations and solve animations that fall due after a screen opened over
// the board or a new puzzle replaced it, played through the real controls.
#include <gtest/gtest.h>

#include <vector>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

constexpr std::int64_t kEvaluationMs = 300;
constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};

int solvedCount(const game::Game& g) {
  int n = 0;
  for (int k = 1; k <= game::kTargets; ++k) n += g.objNumIsSolved[k];
  return n;
}
int marks(const game::Game& g) {
  int n = 0;
  for (int i = 1; i <= game::kSegments; ++i) n += g.recta[i];
  return n;
}
int largeNumbersShown(ScreensHarness& t) {
  int n = 0;
  for (const auto& e : t.h.stage())
    n += e.kind == plat::Kind::Text && e.visible && e.obj->fontSize() == 50;
  return n;
}
void expectNoSelection(const game::Game& g) {
  for (int n = 1; n <= game::kCells; ++n) {
    EXPECT_FALSE(g.dispClicked[n]) << n;
    EXPECT_FALSE(g.numClicked[n]) << n;
    EXPECT_EQ(g.disp[n]->fill(), game::kNormalColor) << n;
  }
}

TEST(CheckingLateTimers, PauseOverAPendingEvaluation) {
  struct Case {
    const char* what;
    std::int64_t resumeAtMs;  // after the release
    bool evaluates;
  };
  for (const Case c : {Case{"resumed after it fell due", 500, false},
                       Case{"resumed before it fell due", 200, true}}) {
    SCOPED_TRACE(c.what);
    ScreensHarness t;
    t.toBoard();
    game::Game& g = t.game();
    t.swipeTarget(1);
    t.h.advance(100);
    t.press(kPause);
    t.h.advance(c.resumeAtMs - 100);
    t.press(kResume);
    t.h.advance(1000);
    EXPECT_EQ(solvedCount(g), c.evaluates ? 1 : 0);
    EXPECT_EQ(marks(g), c.evaluates ? 1 : 0);
    EXPECT_EQ(g.used[g.objIdx[1]], c.evaluates);
    EXPECT_EQ(t.screens(), "play");
    for (int n = 1; n <= game::kCells; ++n) {
      EXPECT_FALSE(g.dispClicked[n]) << n;
      EXPECT_FALSE(g.numClicked[n]) << n;
    }
  }
}

// The last swipe's evaluation falls due under the pause overlay: the puzzle
// is not finished behind it, and the same swipe after "resume" finishes it.
TEST(CheckingLateTimers, NoResultPanelUnderThePauseOverlay) {
  ScreensHarness t;
  t.toBoard();
  game::Game& g = t.game();
  for (int k = 1; k < game::kTargets; ++k) {
    t.swipeTarget(k);
    t.h.advance(kEvaluationMs + 1);
  }
  t.swipeTarget(game::kTargets);
  t.press(kPause);
  t.h.advance(1000);
  EXPECT_EQ(t.screens(), "pause");
  EXPECT_FALSE(g.roundedRectGameOver);
  EXPECT_FALSE(g.p.documents.exists("solved.txt"));

  t.press(kResume);
  EXPECT_EQ(t.handlerSets(), "board");
  t.swipeTarget(game::kTargets);
  t.h.advance(kEvaluationMs);
  EXPECT_EQ(t.screens(), "result");
  EXPECT_EQ(t.handlerSets(), "-");
}

// Refresh, "yes" and "start game" inside the 300 ms: the release belongs to
// the old board, and the new one stays as it was built.
TEST(CheckingLateTimers, ANewPuzzleInsideTheEvaluationDelayIsUntouched) {
  ScreensHarness t;
  t.toBoard();
  game::Game& g = t.game();
  t.swipeTarget(1);
  t.h.advance(50);
  t.press(kRefresh);
  t.press(kYes);
  t.press(kStartGame);
  ASSERT_EQ(t.screens(), "play");
  ASSERT_TRUE(t.boardOn());
  t.h.advance(1000);
  EXPECT_EQ(solvedCount(g), 0);
  EXPECT_EQ(marks(g), 0);
  for (int i = 1; i <= game::kSegments; ++i) EXPECT_FALSE(g.used[i]) << i;
  EXPECT_FALSE(g.dispInvalid || g.dispused);
  EXPECT_FALSE(g.checkIfmatch);
  expectNoSelection(g);
}

// A new puzzle inside the 800 ms of the last solve, through either way off
// the result panel.
TEST(CheckingLateTimers, ANewPuzzleInsideTheSolveAnimation) {
  const std::vector<std::vector<Control>> ways = {{kTryAgain}, {kResultClose, kRefresh}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.front().name);
    ScreensHarness t;
    t.toBoard();
    game::Game& g = t.game();
    t.solveAll();
    ASSERT_EQ(t.screens(), "result");
    ASSERT_GT(largeNumbersShown(t), 0);
    for (const Control& c : way) t.press(c);
    ASSERT_EQ(t.screens(), "menu");
    EXPECT_EQ(largeNumbersShown(t), 0);
    t.h.advance(1000);
    for (int k = 1; k <= game::kTargets; ++k) EXPECT_EQ(g.dispNum[k]->fill(), kTargetColor) << k;
    EXPECT_EQ(largeNumbersShown(t), 0);
  }
}

}  // namespace
