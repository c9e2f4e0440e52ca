// The sound effects and the sound toggle.
#include <gtest/gtest.h>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

// Drives the sound toggle and the four effect functions through the headless harness, then
// compares the game's volume, the two toggle images and the platform's audio. SetUp reads the
// master volume before the splash is passed, so a test can tell whether entering the scene changed
// it, and then drops the sounds recorded so far. tapToggle touches whichever image is visible, so
// repeated calls alternate between off and on. The restart test builds its own harnesses, because
// it needs two launches.
class SceneSound : public ::testing::Test {
 protected:
  void SetUp() override {
    master = t.h.masterVolume();
    t.passSplash();
    t.h.clearSounds();
  }
  game::Game& g() { return t.game(); }
  // At the visible image's centre, whatever its size.
  void tapToggle() {
    const game::Obj& shown = g().von->visible() ? g().von : g().voff;
    t.h.tap(shown->x(), shown->y());
  }

  GameHarness t;
  float master = 0;
};

TEST_F(SceneSound, AtStartOnlyTheOnImageAnswers) {
  EXPECT_TRUE(g().von->visible());
  EXPECT_TRUE(g().von->hasTapListener());
  EXPECT_FALSE(g().voff->visible());
  EXPECT_FALSE(g().voff->hasTapListener());
  EXPECT_FLOAT_EQ(t.h.masterVolume(), master);
}

TEST_F(SceneSound, OneTapSwitchesOnceEachWay) {
  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0);
  EXPECT_FALSE(g().von->visible());
  EXPECT_FALSE(g().von->hasTapListener());
  EXPECT_TRUE(g().voff->visible());
  EXPECT_TRUE(g().voff->hasTapListener());
  EXPECT_FLOAT_EQ(t.h.masterVolume(), 0);
  EXPECT_TRUE(t.h.sounds().empty());  // turning off is silent

  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0.8f);
  EXPECT_TRUE(g().von->visible());
  EXPECT_TRUE(g().von->hasTapListener());
  EXPECT_FALSE(g().voff->visible());
  EXPECT_FALSE(g().voff->hasTapListener());
  EXPECT_FLOAT_EQ(t.h.masterVolume(), 0.8f);
  EXPECT_EQ(t.h.soundFiles(), std::vector<std::string>{"tick.mp3"});
}

TEST_F(SceneSound, TheToggleAnswersUnderEveryScreen) {
  // Under the launch pop-up, the start menu, in play, under the pause overlay.
  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0);
  t.closeLaunchPopUp();
  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0.8f);
  t.startGame();
  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0);
  t.h.tap(t.centerX() + 55, t.contentH() - 467);  // "pause"
  tapToggle();
  EXPECT_FLOAT_EQ(g().vol, 0.8f);
  EXPECT_FLOAT_EQ(t.h.masterVolume(), 0.8f);
}

TEST_F(SceneSound, EffectsPlayEvenWithTheSoundOff) {
  tapToggle();
  t.h.clearSounds();
  game::clickSound(g());
  game::tickSound(g());
  game::tackSound(g());
  game::solvedSound(g());
  // The volume is 0 here, yet all four effects reach the platform in call order: switching off
  // works through the master volume, not by skipping the calls.
  EXPECT_EQ(t.h.soundFiles(),
            (std::vector<std::string>{"click.mp3", "tick.mp3", "tack.mp3", "solved.mp3"}));
}

TEST_F(SceneSound, SolvedKeepsChannelTenAndTheOthersNeverTakeIt) {
  // Eight rounds of three effects make 24 plays with no time advanced between them; the solved
  // sound is the 25th.
  for (int i = 0; i < 8; ++i) {
    game::clickSound(g());
    game::tickSound(g());
    game::tackSound(g());
  }
  game::solvedSound(g());
  const auto& played = t.h.sounds();
  ASSERT_EQ(played.size(), 25u);
  for (std::size_t i = 0; i + 1 < played.size(); ++i) EXPECT_NE(played[i].channel, 10);
  EXPECT_EQ(played.back().file, "solved.mp3");
  EXPECT_EQ(played.back().channel, 10);
}

TEST(SceneSoundRestart, TheChoiceDoesNotSurviveARestart) {
  {
    // The block destroys this harness before the next is built, so the two act as successive
    // launches.
    GameHarness t;
    t.passSplash();
    t.h.tap(t.game().von->x(), t.game().von->y());
    EXPECT_FLOAT_EQ(t.game().vol, 0);
  }
  GameHarness t;
  t.passSplash();
  EXPECT_FLOAT_EQ(t.game().vol, 0.8f);
  EXPECT_TRUE(t.game().von->visible());
}

}  // namespace
