// Touches that land on a control lying over something else that answers:
// the board's cells, a button that the same handler builds beneath it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "support/screens_harness.h"

namespace testsupport {
// A control shows by its name in a test's name, never by its bytes (which
// hold an address and change from build to build).
void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }
}  // namespace testsupport

namespace {

using namespace testsupport;

plat::headless::Options withRating() {
  plat::headless::Options o = gameOptions();
  o.settings.storePackageId = "org.example.game";
  return o;
}

struct ScreensDelivery : ::testing::Test {
  ScreensHarness t{withRating()};
  game::Game& g() { return t.game(); }
  void toPlay() {
    t.toMenu();
    t.press(kStartGame);
    t.h.advance(500);
  }
  void touch(float dx, float dy) {
    auto [x, y] = t.at(dx, dy);
    t.h.tap(x, y);
  }
  // Nothing of a swipe: no start sound, no cell selected, and no evaluation
  // falls due (its tick would come with the release over a cell).
  void expectNoSwipe() {
    EXPECT_EQ(t.count("tack.mp3"), 0);
    for (int c = 1; c <= game::kCells; ++c) EXPECT_FALSE(g().dispClicked[c]) << c;
    t.h.advance(400);
    EXPECT_FALSE(g().dispInvalid);
    EXPECT_EQ(t.ticks(), 1);
  }
};

TEST_F(ScreensDelivery, StartGameReleaseOverACellDoesNotReachTheBoard) {
  t.toMenu();
  t.h.clearSounds();
  // Inside "start game" and inside cell 9's hit box.
  ASSERT_EQ(game::cellAt(g(), t.centerX() - 23, t.contentH() - 375), 9);
  touch(-23, -375);
  EXPECT_EQ(t.screens(), "play");
  expectNoSwipe();
}

struct TakenTouch : ScreensDelivery,
                    ::testing::WithParamInterface<std::tuple<std::string, Control, float, float>> {
};

// The button's handler switches the board back on and ends the delivery:
// neither that event nor the rest of the touch reach the board.
TEST_P(TakenTouch, OneTickAndNoEvaluation) {
  auto [what, open, dx, dy] = GetParam();
  toPlay();
  t.press(open);
  t.h.clearSounds();
  touch(dx, dy);
  EXPECT_EQ(t.screens(), "play");
  EXPECT_EQ(t.handlerSets(), "board");
  expectNoSwipe();
}

INSTANTIATE_TEST_SUITE_P(
    ScreensDelivery, TakenTouch,
    ::testing::Values(std::make_tuple("cancelCentreOverCell22", kRefresh, 40.0f, -277.0f),
                      std::make_tuple("resumeCentre", kPause, 0.0f, -330.0f),
                      std::make_tuple("resumeOverCell16", kPause, 20.0f, -330.0f),
                      std::make_tuple("resumeOverCell15", kPause, -20.0f, -325.0f)),
    [](const auto& info) { return std::get<0>(info.param); });

TEST_F(ScreensDelivery, TouchBegunOnResumeSelectsNothingAsItMovesOverTheBoard) {
  toPlay();
  t.press(kPause);
  t.h.clearSounds();
  auto [x, y] = t.at(20, -330);  // "resume", over cell 16
  t.h.touchBegan(x, y);
  t.h.touchMoved(t.cellCentre(17).first, t.cellCentre(17).second);
  t.h.touchMoved(t.cellCentre(18).first, t.cellCentre(18).second);
  t.h.touchEnded(t.cellCentre(18).first, t.cellCentre(18).second);
  expectNoSwipe();
  // The next touch is a swipe again.
  t.swipe(1, 2);
  EXPECT_EQ(t.count("tack.mp3"), 1);
}

TEST_F(ScreensDelivery, YesDoesNotReachTheNewStatsButton) {
  toPlay();
  t.press(kRefresh);
  t.h.clearSounds();
  t.press(kYes);  // "stats" of the new menu lies under it
  t.h.advance(100);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_EQ(t.handlerSets(), "menu");
  EXPECT_EQ(t.ticks(), 1);
}

TEST_F(ScreensDelivery, LaunchCloseOverRateOpensNoRating) {
  t.passSplash();
  touch(0, -210);
  ASSERT_EQ(t.screens(), "menu");
  EXPECT_TRUE(t.h.storeRatingCalls().empty());
  touch(0, -210);  // now "rate" answers at the same place
  EXPECT_EQ(t.h.storeRatingCalls().size(), 1u);
}

TEST_F(ScreensDelivery, TryAgainOverTheNewRateOpensNoRating) {
  toPlay();
  t.solveAll();
  ASSERT_EQ(t.screens(), "result");
  t.press(kTryAgain);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_TRUE(t.h.storeRatingCalls().empty());
  t.press(kTryAgain);  // the same place: the new menu's "rate" now
  EXPECT_EQ(t.h.storeRatingCalls().size(), 1u);
}

TEST_F(ScreensDelivery, BeforeTheLaunchPopUpClosesOnlyItsCloseAndTheToggleAnswer) {
  t.passSplash();
  t.h.clearSounds();
  for (Control c : {kStartGame, kMenuRules, kMenuStats, kRefresh, kRules, kPause}) t.press(c);
  t.swipe(1, 3);
  t.h.advance(400);
  EXPECT_TRUE(t.h.soundFiles().empty());
  EXPECT_EQ(t.screens(), "menu+launch");
  // The beginning of a touch on "close" does nothing yet; its end closes.
  auto [x, y] = t.at(0, -210);
  t.h.touchBegan(x, y);
  EXPECT_EQ(t.screens(), "menu+launch");
  t.h.touchEnded(x, y);
  EXPECT_EQ(t.screens(), "menu");
}

}  // namespace
