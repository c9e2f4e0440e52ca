// Which objects stand and which handlers answer after each step of start-up,
// from the scene's show to "start game", and across later puzzles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::gameOptions;

std::size_t stageIndex(GameHarness& t, const game::Obj& o) {
  const auto stage = t.h.stage();
  for (std::size_t i = 0; i < stage.size(); ++i) {
    if (stage[i].obj == o.get()) return i;
  }
  ADD_FAILURE() << "not on the stage";
  return 0;
}

bool boardListens(GameHarness& t) { return t.game().dispListenerId != 0; }

// After show: the board, the start menu over it, the launch pop-up on top,
// and only "close" and the sound toggle answer.
TEST(SceneStartup, ShowLeavesTheBoardWaitingUnderTheMenuAndThePopUp) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  ASSERT_TRUE(g.startOverlay && g.initMin && g.popUpOverlay && g.closePopUpText);
  // Drawn bottom up in the order of the steps.
  const std::vector<const game::Obj*> bottomUp = {
      &g.frameLines[18], &g.disp[1],     &g.disp[36],     &g.dispInst,
      &g.dispNum[1],     &g.dispNum[20], &g.refreshBtn,   &g.pauseBtnText,
      &g.startOverlay,   &g.initMin,     &g.popUpOverlay, &g.closePopUpText,
  };
  for (std::size_t i = 1; i < bottomUp.size(); ++i) {
    EXPECT_LT(stageIndex(t, *bottomUp[i - 1]), stageIndex(t, *bottomUp[i])) << i;
  }
  EXPECT_EQ(g.sceneGroup->numChildren(), 21u);

  EXPECT_TRUE(g.von->hasTapListener());
  EXPECT_FALSE(g.voff->hasTapListener());
  EXPECT_TRUE(g.closePopUp->hasTouchListener());
  for (const auto* o : {&g.refreshBtn, &g.rulesBtn, &g.pauseBtn, &g.startGame, &g.startRules,
                        &g.startStats, &g.rateUs}) {
    EXPECT_FALSE((*o)->hasTouchListener());
  }
  EXPECT_FALSE(boardListens(t));
  EXPECT_EQ(t.p().input.screenTouchListenerCount(), 0u);
  EXPECT_FALSE(g.dispTime || g.timerMil || g.timerSec || g.timerMin);
}

TEST(SceneStartup, BeforeCloseNothingButCloseAndTheToggleAnswers) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  const auto stageBefore = t.h.stage().size();
  t.h.clearSounds();
  // The menu's buttons, the top bar and a swipe on the board.
  // "rate" is touched at its top edge: its middle lies under the pop-up's "close".
  for (float dy : {-382.f, -327.f, -272.f, -229.f}) t.h.tap(t.centerX(), t.contentH() + dy);
  for (float dx : {-100.f, -18.f, 55.f}) t.h.tap(t.centerX() + dx, t.contentH() - 467);
  t.swipe(31, 36);
  t.h.advance(1000);
  EXPECT_TRUE(t.h.sounds().empty());
  EXPECT_EQ(t.h.stage().size(), stageBefore);
  EXPECT_TRUE(g.popUpOverlay);
  for (int n = 1; n <= 36; ++n) EXPECT_FALSE(g.dispClicked[n]);
  // The beginning of a touch on "close" does nothing yet.
  auto [cx, cy] = t.at(0, -210);
  t.h.touchBegan(cx, cy);
  EXPECT_TRUE(g.popUpOverlay);
  t.h.touchEnded(cx, cy);
  EXPECT_FALSE(g.popUpOverlay);
}

TEST(SceneStartup, CloseGivesTheMenuItsHandlersButNotTheBoard) {
  GameHarness t;
  t.passSplash();
  t.closeLaunchPopUp();
  game::Game& g = t.game();
  EXPECT_FALSE(g.popUpOverlay || g.popUpImg || g.closePopUp || g.closePopUpText);
  for (const auto* o : {&g.startGame, &g.startRules, &g.startStats, &g.rateUs}) {
    EXPECT_TRUE((*o)->hasTouchListener());
  }
  for (const auto* o : {&g.refreshBtn, &g.rulesBtn, &g.pauseBtn}) {
    EXPECT_FALSE((*o)->hasTouchListener());
  }
  EXPECT_FALSE(boardListens(t));
  t.h.clearSounds();
  t.swipe(1, 6);
  t.h.advance(1000);
  EXPECT_TRUE(t.h.sounds().empty());
  EXPECT_FALSE(g.dispTime || g.timerMil);
}

TEST(SceneStartup, StartGameOpensTheBoardAndStartsTheClock) {
  GameHarness t;
  t.passSplash();
  t.closeLaunchPopUp();
  t.startGame();
  game::Game& g = t.game();
  EXPECT_FALSE(g.startOverlay || g.startGame || g.startGameText || g.initTime || g.initMili ||
               g.initSec || g.initMin);
  for (const auto* o : {&g.refreshBtn, &g.rulesBtn, &g.pauseBtn}) {
    EXPECT_TRUE((*o)->hasTouchListener());
  }
  EXPECT_TRUE(boardListens(t));
  ASSERT_TRUE(g.dispTime && g.dispSec);
  EXPECT_EQ(g.dispSec->text(), "0.");
  t.h.advance(995);
  EXPECT_EQ(g.dispSec->text(), "1.");
  EXPECT_EQ(g.sceneGroup->numChildren(), 21u);
}

TEST(SceneStartup, TheLaunchPopUpShowsAtEveryStart) {
  for (int run = 0; run < 2; ++run) {
    plat::headless::Options opts = gameOptions();
    GameHarness t(opts);
    if (run == 1) {
      ASSERT_TRUE(t.p().documents.replace("solved.txt", "4"));
    }
    t.passSplash();
    EXPECT_TRUE(t.game().popUpOverlay) << "run " << run;
    EXPECT_EQ(t.game().savedBestSolved, run == 1 ? 4 : 0);
  }
}

TEST(SceneStartup, SceneGroupKeepsTwentyOneObjectsAcrossPuzzles) {
  GameHarness t;
  t.toBoard();
  game::Game& g = t.game();
  for (int i = 0; i < 3; ++i) {
    // "refresh", then "yes": a new puzzle under a new start menu.
    t.h.tap(t.centerX() - 100, t.contentH() - 467);
    ASSERT_TRUE(g.refreshYes);
    t.h.tap(t.centerX() - 40, t.contentH() - 277);
    EXPECT_TRUE(g.startOverlay);
    t.startGame();
    EXPECT_EQ(g.sceneGroup->numChildren(), 21u);
    for (const auto& o : g.sceneGroup->children()) EXPECT_EQ(o->parent(), g.sceneGroup.get());
  }
}

}  // namespace
