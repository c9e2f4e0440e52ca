// The evaluation 300 ms after a release and the 800 ms end of a solve
// animation are never cancelled: what they do when a screen or a new puzzle
// came in between.
#include <gtest/gtest.h>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Lets a swipe's delayed evaluation, or the end of a solve animation, fall due after the player
// has moved to another screen or puzzle. Each test swipes, changes screens with presses between
// short advances, then runs the clock on and counts solved targets, marks and selected cells
// through the fixture's helpers. What matters is whether the board is in play when the evaluation
// comes due, and whether it is still the same puzzle.
constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};

struct LateTimers : ::testing::Test {
  ScreensHarness t;
  game::Game& g() { return t.game(); }
  void toPlay() {
    t.toMenu();
    t.press(kStartGame);
  }
  int solved() {
    int n = 0;
    for (int k = 1; k <= game::kTargets; ++k) n += g().objNumIsSolved[k];
    return n;
  }
  int marks() {
    int n = 0;
    for (int i = 1; i <= game::kSegments; ++i) n += bool(g().rect[i]);
    return n;
  }
  int selected() {
    int n = 0;
    for (int c = 1; c <= game::kCells; ++c) n += g().dispClicked[c];
    return n;
  }
};

TEST_F(LateTimers, ResumeAfterTheEvaluationWasDueFindsNothingSolved) {
  toPlay();
  t.swipeTarget(1);
  t.h.advance(100);
  t.press(kPause);
  // 100 + 400 ms pass the 300 ms mark while the pause overlay stands, so the evaluation comes due
  // there and is not made up after "resume".
  t.h.advance(400);
  t.press(kResume);
  t.h.advance(1000);
  EXPECT_EQ(solved(), 0);
  EXPECT_EQ(marks(), 0);
  EXPECT_EQ(selected(), 0);
  EXPECT_FALSE(g().dispNumTemp[1]);
}

TEST_F(LateTimers, ResumeBeforeTheEvaluationIsDueLetsItRun) {
  toPlay();
  t.swipeTarget(1);
  t.h.advance(100);
  t.press(kPause);
  t.h.advance(100);
  t.press(kResume);
  // 100 + 100 + 200 ms: play is back at 200, before the evaluation at 300.
  t.h.advance(200);
  EXPECT_TRUE(g().objNumIsSolved[1]);
  EXPECT_EQ(marks(), 1);
  EXPECT_EQ(selected(), 0);
}

TEST_F(LateTimers, RefreshYesAndStartGameWithinTheWaitLeaveTheNewPuzzleUntouched) {
  toPlay();
  t.swipeTarget(1);
  t.h.advance(50);
  t.press(kRefresh);
  t.h.advance(50);
  t.press(kYes);
  t.h.advance(50);
  t.press(kStartGame);
  ASSERT_EQ(t.screens(), "play");
  t.h.advance(1000);
  EXPECT_EQ(solved(), 0);
  EXPECT_EQ(marks(), 0);
  EXPECT_EQ(selected(), 0);
  EXPECT_FALSE(g().dispInvalid);
  EXPECT_FALSE(g().dispused);
  for (int i = 1; i <= game::kSegments; ++i) EXPECT_FALSE(g().used[i]) << i;
}

TEST_F(LateTimers, TryAgainWithinTheLastAnimationLeavesTheNewTargetsAlone) {
  toPlay();
  t.solveAll();  // the last evaluation has just run
  ASSERT_EQ(t.screens(), "result");
  // Shows that an animation is still running; without one, the checks below would prove nothing.
  ASSERT_TRUE(g().dispNumTemp[20] || g().dispNumTemp[19]);
  t.press(kTryAgain);
  t.h.advance(1000);
  for (int k = 1; k <= game::kTargets; ++k) {
    EXPECT_EQ(g().dispNum[k]->fill(), kTargetColor) << k;
    EXPECT_FALSE(g().dispNumTemp[k]) << k;
  }
  // Looks through the whole stage, because a leftover animated number may no longer be reachable
  // from the game object.
  for (const auto& e : t.h.stage()) {
    if (e.kind != plat::Kind::Text) continue;
    EXPECT_NE(e.fill, game::kSolvedColor) << e.text;
  }
}

}  // namespace
