// The renderer keeps what it made (text pictures, images cut to the part on
// screen, measured text sizes) from frame to frame. Whatever changes, a frame
// drawn with what was kept equals one drawn from nothing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/fonts.h"
#include "support/harness.h"
#include "support/stage_canvas.h"

namespace {

using testsupport::differingPixels;
using testsupport::StageCanvas;

TEST(SdlRenderCache, KeptPicturesDrawWhatAFreshRendererDraws) {
  plat::headless::Options o;
  o.pixelWidth = 450, o.pixelHeight = 800;  // 1.406 pixels a unit, the window's own scale
  auto h = testing_support::makeHeadless(o);
  plat::Platform& p = h->platform();
  plat::Display& d = p.display;
  // Far larger than the screen: only the part on screen is kept.
  auto backdrop = d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
  auto icon = d.newImage("von.png", 280, 102);
  auto digit = d.newText("7", 60.5f, 100.2f, "Arial", 32);
  auto clock = d.newText("98", 200, 520, "Arial", 18, "right");
  plat::Obj other;

  StageCanvas window(p, 450, 800);
  window.drawAll(d);
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"the backdrop moved to show a part not kept", [&] { backdrop->setPosition(300, 100); }},
      {"the backdrop moved back", [&] { backdrop->setPosition(160, 284); }},
      {"the backdrop turned: all of it may show", [&] { backdrop->setRotation(10); }},
      {"the backdrop upright again and faded",
       [&] {
         backdrop->setRotation(0);
         backdrop->setFill({1, 1, 1, 0.5f});
       }},
      {"the backdrop tinted",
       [&] {
         backdrop->setFill({1, 0.5f, 0.5f, 1});
       }},
      {"the backdrop plain again",
       [&] {
         backdrop->setFill({1, 1, 1, 1});
       }},
      {"an icon with see-through pixels moved half off screen", [&] { icon->setPosition(318, 2); }},
      {"a text changed", [&] { clock->setText("0"); }},
      {"a text changed back", [&] { clock->setText("98"); }},
      {"a text recoloured",
       [&] {
         digit->setFill({0.15f, 0.35f, 0.85f, 1});
       }},
      {"a text turned: all of its block turns", [&] { digit->setRotation(30); }},
      {"a text upright again", [&] { digit->setRotation(0); }},
      {"the same text at another size", [&] { other = d.newText("7", 160, 300, "Arial", 50); }},
      {"a text removed", [&] { d.remove(digit); }},
  };
  for (const Step& s : steps) {
    s.change();
    window.drawAll(d);
    StageCanvas fresh(p, 450, 800);
    fresh.drawAll(d);
    EXPECT_EQ(differingPixels(window.pixels(), fresh.pixels()), 0u) << s.what;
  }
}

TEST(SdlRenderCache, ANewScaleDropsWhatWasKept) {
  auto h = testing_support::makeHeadless();
  plat::Platform& p = h->platform();
  plat::Display& d = p.display;
  auto backdrop = d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
  auto digit = d.newText("7", 60.5f, 100.2f, "Arial", 32);
  StageCanvas window(p, 640, 1136);
  window.drawAll(d);
  // The drawable keeps its size; the content shrinks into its middle.
  window.view = plat::sdl::View::letterbox(d.contentWidth(), d.contentHeight(), 640, 800);
  window.view.pixelW = 640, window.view.pixelH = 1136;
  window.view.offY = (1136 - 800) / 2.0f;
  window.stage->setView(window.view);
  window.drawAll(d);
  StageCanvas fresh(p, 640, 1136);
  fresh.view = window.view;
  fresh.stage->setView(fresh.view);
  fresh.drawAll(d);
  EXPECT_EQ(differingPixels(window.pixels(), fresh.pixels()), 0u);
}

TEST(SdlRenderCache, MeasuresDependOnFontSizeAndText) {
  auto measurer = plat::sdl::ttfTextMeasurer();
  plat::sdl::FontLibrary fonts;
  struct Case {
    const char* font;
    float size;
    const char* text;
  } cases[] = {
      {"Arial", 32, "1"},          {"Arial", 32, "11"}, {"Arial", 20, "11"},
      {"Arial", 32, "1"},          {"Arial", 18, "0"},  {"Arial", 18, "98"},
      {"Arial", 11, "two\nlines"}, {"Arial", 20, "11"}, {"Arial", 32.4f, "11"},
  };
  for (const Case& c : cases) {
    // Twice: the second answer comes from what was kept.
    for (int round = 0; round < 2; ++round) {
      auto got = measurer->measure(c.font, c.size, c.text);
      auto want = plat::sdl::measureBlock(fonts.font(c.font, int(std::lround(c.size))), c.text);
      EXPECT_EQ(got.w, want.w) << c.text << " at " << c.size;
      EXPECT_EQ(got.h, want.h) << c.text << " at " << c.size;
    }
  }
}

}  // namespace
