// The drawing helpers every screen shares: button, backdrops, time display.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

TEST(SceneHelpers, TimeDisplaySplitsByWholePartsWithoutLeadingZeros) {
  struct Case {
    std::int64_t ms;
    const char* minSep;
    const char* shown;
  };
  // The parts come from whole division: 83450 ms is 0 h, 1 min, 23 s and 45 hundredths. The
  // hundredths are written without padding, so 83050 ends in 23.5s, and they are cut rather than
  // rounded, so 59999 stays at 59.99s. Hours do not roll over into days: 90000000 ms shows 25.
  const Case cases[] = {
      {83450, ":min  ", "Your time:     0:h  1:min  23.45s"},
      {83050, ":min  ", "Your time:     0:h  1:min  23.5s"},
      {3723450, ":min  ", "Your time:     1:h  2:min  3.45s"},
      {0, ":min  ", "Your time:     0:h  0:min  0.0s"},
      {59999, ":min  ", "Your time:     0:h  0:min  59.99s"},
      {83450, ":min   ", "Your time:     0:h  1:min   23.45s"},
      {90000000, ":min  ", "Your time:     25:h  0:min  0.0s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(game::timeDisplay("Your time:     ", c.ms, c.minSep), c.shown) << c.ms;
  }
  // Without a third argument the separator is ":min  ", with two spaces.
  EXPECT_EQ(game::timeDisplay("Your best:     ", 1000), "Your best:     0:h  0:min  1.0s");
}

TEST(SceneHelpers, ButtonAndBackdrops) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  // The label has its own position, here one off the rectangle's in both directions, so callers
  // can nudge the text.
  auto plain = game::newButton(g, 100, 200, 80, 26, "go", 101, 199, 22);
  EXPECT_EQ(plain.rect->kind(), plat::Kind::RoundedRect);
  EXPECT_EQ(plain.rect->cornerRadius(), 6);
  EXPECT_EQ(plain.rect->strokeWidth(), 1);
  EXPECT_EQ(plain.rect->fill(), (plat::Color{1, 1, 1, 0.2f}));
  EXPECT_EQ(plain.rect->stroke(), (plat::Color{0.6f, 0.35f, 0.15f, 1}));
  EXPECT_EQ(plain.rect->width(), 80);
  EXPECT_EQ(plain.rect->height(), 26);
  EXPECT_EQ(plain.label->text(), "go");
  EXPECT_EQ(plain.label->font(), "Arial");
  EXPECT_EQ(plain.label->fontSize(), 22);
  EXPECT_EQ(plain.label->x(), 101);
  EXPECT_EQ(plain.label->y(), 199);
  EXPECT_EQ(plain.label->fill(), (plat::Color{0.35f, 0.25f, 0.15f, 1}));
  // The helper only draws; a caller that wants the button to react has to add the listener itself.
  EXPECT_FALSE(plain.rect->hasTouchListener());
  EXPECT_FALSE(plain.label->hasTouchListener());

  // A style replaces the stroke and label colours.
  game::ButtonStyle close{{0.65f, 0.35f, 0.15f, 1}, {0.65f, 0.25f, 0.15f, 1}};
  auto c = game::newButton(g, 100, 200, 90, 24, "close", 100, 200, 24, close);
  EXPECT_EQ(c.rect->stroke(), close.stroke);
  EXPECT_EQ(c.label->fill(), close.labelFill);

  auto overlay = game::newOverlayBackdrop(g);
  EXPECT_EQ(overlay->file(), "bg_overlay.png");
  // The overlay hangs from the content's lower edge, while the full backdrop below sits at the
  // content's centre.
  EXPECT_EQ(overlay->x(), g.centerX);
  EXPECT_EQ(overlay->y(), g.contentH - 300);
  auto full = game::newFullBackdrop(g);
  EXPECT_EQ(full->file(), "background.jpg");
  EXPECT_EQ(full->x(), t.p().display.contentCenterX());
  EXPECT_EQ(full->y(), t.p().display.contentCenterY());
  // Drawn above everything before them, outside the scene's own group.
  EXPECT_EQ(full->parent(), &t.p().display.root());
  // Still the 21 children of a built scene, so neither the buttons nor the backdrops joined the
  // group.
  EXPECT_EQ(g.sceneGroup->numChildren(), 21u);
}

}  // namespace
