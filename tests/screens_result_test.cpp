// After the twentieth solve: "try again", the close icon and the finished
// board with its tip.
#include <gtest/gtest.h>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Plays a puzzle to its end and checks both ways on from the result screen. The fixture's toResult
// solves everything, after which a test presses "try again" or the close icon, and
// expectCleanPuzzle verifies that nothing of the old puzzle remains. The last test needs other
// window sizes, so it builds its own harness for each one.
constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};

struct Result : ::testing::Test {
  explicit Result(plat::headless::Options o = gameOptions()) : t(o) {}
  ScreensHarness t;
  game::Game& g() { return t.game(); }
  void toResult() {
    t.toMenu();
    t.press(kStartGame);
    t.solveAll();
    t.h.advance(1000);
    ASSERT_EQ(t.screens(), "result");
  }
  // Adds up both kinds of mark, so a segment that has an entry in rect and in recta counts twice.
  // The tests rely only on the sum being zero or above zero.
  int marks() {
    int n = 0;
    for (int i = 1; i <= game::kSegments; ++i) n += bool(g().rect[i]) + g().recta[i];
    return n;
  }
  // Call it at the menu: it reads the menu's clock texts through their objects, which must exist,
  // and expects those of the play clock to be gone.
  void expectCleanPuzzle() {
    EXPECT_EQ(marks(), 0);
    EXPECT_FALSE(g().roundedRectExists);
    EXPECT_FALSE(g().roundedRectGameOver);
    for (int k = 1; k <= game::kTargets; ++k) {
      EXPECT_FALSE(g().objNumIsSolved[k]) << k;
      EXPECT_EQ(g().dispNum[k]->fill(), kTargetColor) << k;
      EXPECT_FALSE(g().dispNumTemp[k]) << k;
    }
    for (auto* o : {&g().bgOverlay, &g().newPuzRect, &g().dispNewPuz, &g().yourTime, &g().yourBest,
                    &g().solvedPuzzle, &g().solvedAllText, &g().smallClose, &g().dispMili,
                    &g().dispSec, &g().dispMin, &g().restartTip})
      EXPECT_FALSE(*o);
    EXPECT_EQ(g().initTime->text(), "time: ");
    EXPECT_EQ(g().initMin->text(), "00:");
    EXPECT_EQ(g().initSec->text(), "00.");
    EXPECT_EQ(g().initMili->text(), "00");
  }
};

TEST_F(Result, TryAgainGivesACleanPuzzleAndTheNextRefreshAsksAgain) {
  toResult();
  const auto digits = g().r;
  t.press(kTryAgain);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_NE(g().r, digits);
  expectCleanPuzzle();
  t.press(kStartGame);
  t.press(kRefresh);
  EXPECT_EQ(t.screens(), "refresh");
}

TEST_F(Result, TheFinishedBoardAnswersOnlyRefreshWhichSkipsTheDialog) {
  toResult();
  t.press(kResultClose);
  ASSERT_EQ(t.screens(), "finished");
  // Marks and green targets stay; no clock.
  EXPECT_GT(marks(), 0);
  for (int k = 1; k <= game::kTargets; ++k)
    EXPECT_EQ(g().dispNum[k]->fill(), game::kSolvedColor) << k;
  EXPECT_FALSE(g().dispTime);
  EXPECT_EQ(g().restartTip->text(), "Tap \"refresh\" to start new puzzle.");
  EXPECT_EQ(g().restartTip->fill(), game::kSolvedColor);

  // Forgets the sounds made on the way here, so that the empty list below speaks only for the
  // presses and the swipe that follow.
  t.h.clearSounds();
  t.press(kRules);
  t.press(kPause);
  t.swipe(1, 3);
  t.h.advance(400);
  EXPECT_TRUE(t.h.soundFiles().empty());
  EXPECT_EQ(t.screens(), "finished");

  const auto digits = g().r;
  t.press(kRefresh);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_EQ(t.ticks(), 2);
  EXPECT_NE(g().r, digits);
  // The dialog's overlay was not left behind, and the game went from the finished board to the
  // menu with a single press.
  EXPECT_FALSE(g().bgRefreshOverlay);
  expectCleanPuzzle();
  // Play on the new board asks again before it is abandoned.
  t.press(kStartGame);
  t.press(kRefresh);
  EXPECT_EQ(t.screens(), "refresh");
}

struct TipPlace {
  int pixelHeight;
  float contentH, tipDy;
};

// The tip stands at contentH - 500 where that is on screen; on shorter
// content areas it moves down into the band above the board frame.
TEST(ResultTip, StandsOnScreenOnEveryContentHeight) {
  // At 512 units the tip keeps its place, 512 - 500 = 12. At 505 that would give 5, so it is
  // expected at 505 - 447 = 58 instead.
  for (TipPlace c :
       {TipPlace{1136, 568, -500}, TipPlace{1010, 505, -447}, TipPlace{1024, 512, -500},
        TipPlace{960, 480, -447}, TipPlace{1066, 533, -500}}) {
    SCOPED_TRACE(c.pixelHeight);
    plat::headless::Options o = gameOptions();
    o.pixelHeight = c.pixelHeight;
    ScreensHarness t(o);
    t.toMenu();
    // Stops the test if the pixel height did not give the content height that the expected offset
    // was worked out for.
    ASSERT_EQ(t.contentH(), c.contentH);
    t.press(kStartGame);
    t.solveAll();
    t.press(kResultClose);
    const game::Obj& tip = t.game().restartTip;
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->x(), t.centerX() - 20);
    EXPECT_EQ(tip->y(), c.contentH + c.tipDy);
    EXPECT_GE(tip->bounds().y, 0);
  }
}

}  // namespace
