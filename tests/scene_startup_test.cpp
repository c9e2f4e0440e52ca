// Entering the scene: what the module load sets and what create draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::gameOptions;

// Starts the game on the headless platform and compares what it then holds with fixed numbers,
// first for the audio channels, the stored records, the layout values and the ad banner, then for
// the scene group's children. Both tests pass the splash before they look, since the scene is
// entered by that step. Positions are written as offsets from the horizontal centre and the
// content height, the way the harness reports them, so the expected values follow the screen size.
TEST(SceneStartup, ModuleLoadSetsChannelsBannerAndLayout) {
  plat::headless::Options opts = gameOptions();
  opts.settings.adUnitId = "unit-42";
  GameHarness t(opts);
  // Channels 1 and 11 lie just outside the range 2 to 10 that the game sets. Their volumes must be
  // read before passSplash, or there would be nothing to compare with afterwards.
  const float channel1 = t.h.channelVolume(1), channel11 = t.h.channelVolume(11);
  const float master = t.h.masterVolume();
  t.passSplash();
  game::Game& g = t.game();
  for (int c = 2; c <= 9; ++c) EXPECT_FLOAT_EQ(t.h.channelVolume(c), 0.5f) << c;
  EXPECT_FLOAT_EQ(t.h.channelVolume(10), 0.3f);
  EXPECT_FLOAT_EQ(t.h.channelVolume(1), channel1);
  EXPECT_FLOAT_EQ(t.h.channelVolume(11), channel11);
  EXPECT_FLOAT_EQ(t.h.masterVolume(), master);  // only the toggle sets it
  EXPECT_FLOAT_EQ(g.vol, 0.8f);
  EXPECT_EQ(g.centerX, t.p().display.contentCenterX());
  EXPECT_EQ(g.contentH, float(t.p().display.contentHeight()));
  EXPECT_EQ(g.stores.solved.filename(), "solved.txt");
  EXPECT_EQ(g.stores.time_solved.filename(), "time_solved.txt");
  EXPECT_EQ(g.stores.player.filename(), "player.txt");
  EXPECT_EQ(g.stores.tabim.filename(), "tabim.txt");

  // The banner: the plug-in first, then one banner at the top-left corner.
  const auto& ads = t.h.adCalls();
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].what, "init");
  EXPECT_EQ(ads[0].network, "admob");
  EXPECT_EQ(ads[0].adUnitId, "unit-42");
  EXPECT_EQ(ads[1].what, "banner");
  EXPECT_EQ(ads[1].adUnitId, "unit-42");
  EXPECT_EQ(ads[1].x, 0);
  EXPECT_EQ(ads[1].y, 0);
  // Nothing later asks again.
  t.closeLaunchPopUp();
  t.startGame();
  EXPECT_EQ(t.h.adCalls().size(), 2u);
}

TEST(SceneStartup, CreateDrawsTheTwentyOneObjectsOfTheSceneGroup) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  const float cx = t.centerX(), h = t.contentH();
  ASSERT_EQ(g.sceneGroup->numChildren(), 21u);
  const auto& kids = g.sceneGroup->children();
  EXPECT_EQ(kids[0], g.background);
  EXPECT_EQ(g.background->file(), "background.jpg");
  EXPECT_EQ(g.background->x(), t.p().display.contentCenterX());
  EXPECT_EQ(g.background->y(), t.p().display.contentCenterY());
  EXPECT_EQ(kids[1], g.von);
  EXPECT_EQ(g.von->file(), "von.png");
  EXPECT_EQ(g.von->x(), cx + 120);
  EXPECT_EQ(g.von->y(), h - 467);
  EXPECT_TRUE(g.von->visible());
  EXPECT_EQ(kids[2], g.voff);
  EXPECT_EQ(g.voff->file(), "voff.png");
  EXPECT_EQ(g.voff->x(), cx + 118);
  EXPECT_FALSE(g.voff->visible());

  struct Line {
    float x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  for (float dx : {-142, -95, -48, -1, 46, 93, 140}) lines.push_back({dx, -440, dx, -158});
  for (float dy : {-440, -393, -346, -299, -252, -205, -158}) lines.push_back({-142, dy, 140, dy});
  lines.push_back({-142, -122, -142, -56});
  lines.push_back({-142, -122, 140, -122});
  lines.push_back({140, -122, 140, -56});
  lines.push_back({-142, -56, 140, -56});
  // The background and the two toggle images take children 0 to 2, so line i is child 3 + i, while
  // frameLines counts from 1. 7 + 7 + 4 lines and 3 images make the 21.
  for (int i = 0; i < 18; ++i) {
    const auto& o = kids[3 + i];
    EXPECT_EQ(o, g.frameLines[i + 1]);
    EXPECT_EQ(o->kind(), plat::Kind::Line);
    EXPECT_EQ(o->x1(), cx + lines[i].x1) << "line " << i + 1;
    EXPECT_EQ(o->y1(), h + lines[i].y1) << "line " << i + 1;
    EXPECT_EQ(o->x2(), cx + lines[i].x2) << "line " << i + 1;
    EXPECT_EQ(o->y2(), h + lines[i].y2) << "line " << i + 1;
    EXPECT_EQ(o->stroke(), (plat::Color{0.6f, 0.35f, 0.15f, 1}));
    EXPECT_EQ(o->strokeWidth(), 2);
  }
}

}  // namespace
