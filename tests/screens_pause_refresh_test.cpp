// Interrupting play: the pause overlay, the rules page over it, the refresh
// dialog, and the store-rating pop-up from both "rate" buttons.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Interrupts a running puzzle in several ways and checks that the clock, the board and the timers
// are left as they should be. The fixture brings the game into play with toPlay, and clock takes a
// snapshot of the four clock texts. Tests advance simulated time and compare snapshots: equal
// while play is stopped, changed once it goes on. Rating reuses the fixture with a store package
// set.
struct Interrupt : ::testing::Test {
  explicit Interrupt(plat::headless::Options o = gameOptions()) : t(o) {}
  ScreensHarness t;
  game::Game& g() { return t.game(); }
  void toPlay() {
    t.toMenu();
    t.press(kStartGame);
  }
  // Returns copies of the strings, so a snapshot does not follow the clock. It dereferences all
  // four objects and may be called only while the play clock exists, not after "yes" has removed
  // it.
  std::array<std::string, 4> clock() {
    return {g().dispTime->text(), g().dispMin->text(), g().dispSec->text(), g().dispMili->text()};
  }
};

TEST_F(Interrupt, PauseKeepsTheClockTextsAndResumeGoesOnFromThem) {
  toPlay();
  t.h.advance(2500);
  t.press(kPause);
  const auto stopped = clock();
  EXPECT_EQ(stopped[2], "2.");
  t.h.advance(7000);
  EXPECT_EQ(clock(), stopped);
  t.press(kResume);
  EXPECT_EQ(clock(), stopped);
  // 2500 ms before the pause and 1000 ms after it make 3500 ms, hence "3.". Had the 7000 ms of
  // pause counted, the total would be 10500.
  t.h.advance(1000);
  EXPECT_EQ(g().dispSec->text(), "3.");
  // The time spent paused is not counted.
  EXPECT_LT(game::finishingTime(g()), 4000);
}

// Closing the rules leads to the pause overlay rather than straight back to play, so the clock
// must hold through both screens. 1200 ms plus the 1000 ms after resuming gives "2.".
TEST_F(Interrupt, RulesFromPlayStopTheClockAndReturnToThePauseOverlay) {
  toPlay();
  t.h.advance(1200);
  t.press(kRules);
  const auto stopped = clock();
  t.h.advance(5000);
  EXPECT_EQ(clock(), stopped);
  t.press(kRulesClose);
  ASSERT_EQ(t.screens(), "pause");
  t.h.advance(5000);
  EXPECT_EQ(clock(), stopped);
  t.press(kResume);
  t.h.advance(1000);
  EXPECT_EQ(g().dispSec->text(), "2.");
}

TEST_F(Interrupt, WhilePausedTheBoardAndTheTopBarDoNothing) {
  toPlay();
  t.press(kPause);
  t.h.clearSounds();
  for (Control c : {kRefresh, kRules, kPause}) t.press(c);
  t.swipe(1, 3);
  // Gives a swipe time to take effect, so that the checks below would notice one that was not
  // ignored.
  t.h.advance(400);
  EXPECT_TRUE(t.h.soundFiles().empty());
  EXPECT_EQ(t.screens(), "pause");
  EXPECT_FALSE(g().dispClicked[1]);
}

TEST_F(Interrupt, CancelGoesOnWithThePuzzleAsItWas) {
  toPlay();
  t.swipeTarget(1);
  t.h.advance(400);
  ASSERT_TRUE(g().objNumIsSolved[1]);
  const auto digits = g().r;
  const auto used = g().used;
  t.h.advance(1000);
  t.press(kRefresh);
  const auto stopped = clock();
  t.h.advance(3000);
  EXPECT_EQ(clock(), stopped);
  t.press(kCancel);
  EXPECT_EQ(t.screens(), "play");
  EXPECT_EQ(g().r, digits);
  EXPECT_EQ(g().used, used);
  EXPECT_TRUE(g().objNumIsSolved[1]);
  // objIdx gives the index in rect of the mark that belongs to the target, so this checks that the
  // mark itself survived along with the solved flag.
  EXPECT_TRUE(g().rect[g().objIdx[1]]);
  t.h.advance(1000);
  EXPECT_NE(clock(), stopped);
}

TEST_F(Interrupt, YesDealsANewPuzzleAndReleasesTheAbandonedClock) {
  toPlay();
  // Taken during play, so the count already includes the three clock timers. It must drop by 3 at
  // the menu and return to the same number when the next puzzle starts; a higher number then would
  // mean timers left behind.
  const std::size_t idle = t.p().timers.liveCount();
  t.swipeTarget(1);
  t.h.advance(1000);  // solved, and its animation over
  ASSERT_TRUE(g().roundedRectExists);
  t.press(kRefresh);
  t.press(kYes);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_FALSE(g().roundedRectExists);
  for (int i = 1; i <= game::kSegments; ++i) EXPECT_FALSE(g().rect[i]) << i;
  for (int k = 1; k <= game::kTargets; ++k) EXPECT_FALSE(g().objNumIsSolved[k]);
  EXPECT_FALSE(g().dispTime);
  EXPECT_FALSE(g().dispMili);
  // The three clock timers are gone, not left paused for ever.
  EXPECT_EQ(t.p().timers.liveCount(), idle - 3);
  EXPECT_EQ(g().initMili->text(), "00");
  t.press(kStartGame);
  EXPECT_EQ(t.p().timers.liveCount(), idle);
  EXPECT_EQ(g().dispSec->text(), "0.");
}

struct Rating : Interrupt {
  Rating() : Interrupt(withPackage()) {}
  // Static because it runs before the Interrupt base is constructed, when no member may be used
  // yet.
  static plat::headless::Options withPackage() {
    plat::headless::Options o = gameOptions();
    o.settings.storePackageId = "org.example.game";
    return o;
  }
};

TEST_F(Rating, BothRateButtonsOpenTheStorePageAndChangeNothing) {
  t.toMenu();
  t.press(kMenuRate);
  EXPECT_EQ(t.screens(), "menu");
  EXPECT_EQ(t.handlerSets(), "menu");
  t.press(kStartGame);
  t.press(kPause);
  t.h.advance(2000);
  const auto stopped = clock();
  t.press(kPauseRate);
  t.h.advance(2000);
  EXPECT_EQ(clock(), stopped);
  EXPECT_EQ(t.screens(), "pause");
  ASSERT_EQ(t.h.storeRatingCalls().size(), 2u);
  EXPECT_EQ(t.h.storeRatingCalls()[0], "org.example.game");
  EXPECT_EQ(t.h.storeRatingCalls()[1], "org.example.game");
  t.press(kResume);
  EXPECT_EQ(t.screens(), "play");
}

TEST_F(Interrupt, WithoutAPackageIdentifierRateWritesAConsoleLine) {
  t.toMenu();
  t.h.clearConsole();
  t.press(kMenuRate);
  t.press(kStartGame);
  t.press(kPause);
  t.press(kPauseRate);
  EXPECT_TRUE(t.h.storeRatingCalls().empty());
  int lines = 0;
  // Each comparison adds 0 or 1, so the sum counts matching lines: one press on the menu and one
  // on the pause overlay make 2.
  for (const std::string& l : t.h.consoleLines()) lines += l.find("no store package") != l.npos;
  EXPECT_EQ(lines, 2);
}

}  // namespace
