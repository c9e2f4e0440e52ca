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
  auto button = d.newRoundedRect(60, 101, 80, 26, 6);
  button->setFill({1, 1, 1, 0.2f});
  button->setStroke({0.6f, 0.35f, 0.15f, 1});
  button->setStrokeWidth(1);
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
      {"a box recoloured",
       [&] {
         button->setFill({0.2f, 0.6f, 0.2f, 0.5f});
       }},
      {"a box moved by a fraction of a pixel", [&] { button->setPosition(60.3f, 101.4f); }},
      {"a box resized", [&] { button->setSize(90, 30); }},
      {"a box's stroke widened", [&] { button->setStrokeWidth(3); }},
      {"a box turned: drawn as it is", [&] { button->setRotation(45); }},
      {"a box removed", [&] { d.remove(button); }},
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

// Many texts that each fit the window, each drawn once (a clock, a list of
// times, a name typed while it is still short): the oldest go, and one that
// went is made again as it was.
TEST(SdlRenderCache, TextPicturesKeptWithinTheirBytes) {
  auto h = testing_support::makeHeadless();
  plat::Platform& p = h->platform();
  plat::Display& d = p.display;
  d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
  // Three lines of 40 units: some 200 kB a picture at 450 x 800.
  auto shown = d.newText("", 160, 284, "Arial", 40);
  auto lines = [](int i) {
    return "time " + std::to_string(i) + "\nbest " + std::to_string(i * 7) + "\nsolved " +
           std::to_string(i * 13);
  };
  StageCanvas window(p, 450, 800);
  for (int i = 0; i < 80; ++i) {
    shown->setText(lines(i));
    window.drawAll(d);
    ASSERT_LE(window.stage->textCacheBytes(), plat::sdl::StageRenderer::kMostTextBytes)
        << "after " << i + 1 << " texts";
  }
  shown->setText(lines(0));
  window.drawAll(d);
  StageCanvas fresh(p, 450, 800);
  fresh.drawAll(d);
  EXPECT_EQ(differingPixels(window.pixels(), fresh.pixels()), 0u);
}

// A name typed into a field one key at a time, drawn as the field draws it:
// once it is wider than the window, no picture of it is kept, however long
// it grows; drawn again, it is made again as it was.
TEST(SdlRenderCache, TextsLargerThanTheDrawableAreNotKept) {
  auto h = testing_support::makeHeadless();
  plat::Platform& p = h->platform();
  plat::Display& d = p.display;
  StageCanvas window(p, 450, 800);
  const std::string letters = "Kestrel Swift Harrier Osprey ";
  std::string name;
  std::size_t keptAt200 = 0;
  for (int n = 1; n <= 400; ++n) {
    name += letters[name.size() % letters.size()];
    window.stage->drawText("Arial", 18, name, "", {0.1f, 0.1f, 0.1f, 1}, 160, 229);
    window.drawAll(d);
    if (n == 200) keptAt200 = window.stage->textCacheBytes();
  }
  EXPECT_LE(keptAt200, plat::sdl::StageRenderer::kMostTextBytes);
  EXPECT_EQ(window.stage->textCacheBytes(), keptAt200);

  auto shown = d.newText(name, 0, 300, "Arial", 18, "left");
  window.drawAll(d);
  window.drawAll(d);
  EXPECT_EQ(window.stage->textCacheBytes(), keptAt200);
  StageCanvas fresh(p, 450, 800);
  fresh.drawAll(d);
  EXPECT_EQ(differingPixels(window.pixels(), fresh.pixels()), 0u);
}

TEST(SdlRenderCache, MeasuresDependOnFontSizeAndText) {
  auto measurer = plat::sdl::ttfTextMeasurer();
  plat::sdl::FontLibrary fonts;
  // A name longer than all the room long texts have is measured afresh.
  const std::string longName(70000, 'w');
  struct Case {
    const char* font;
    float size;
    std::string text;
  } cases[] = {
      {"Arial", 32, "1"},
      {"Arial", 32, "11"},
      {"Arial", 20, "11"},
      {"Arial", 32, "1"},
      {"Arial", 18, "0"},
      {"Arial", 18, "98"},
      {"Arial", 11, "two\nlines"},
      {"Arial", 20, "11"},
      {"Arial", 32.4f, "11"},
      {"Arial", 18, longName},
      {"Arial", 18, longName + "x"},
      {"Arial", 11, "two\nlines"},
  };
  for (const Case& c : cases) {
    // Twice: the second answer comes from what was kept.
    for (int round = 0; round < 2; ++round) {
      auto got = measurer->measure(c.font, c.size, c.text);
      auto want = plat::sdl::measureBlock(fonts.font(c.font, int(std::lround(c.size))), c.text);
      EXPECT_EQ(got.w, want.w) << c.text.substr(0, 20) << " at " << c.size;
      EXPECT_EQ(got.h, want.h) << c.text.substr(0, 20) << " at " << c.size;
    }
  }
}

}  // namespace

namespace {

// Texts blended straight into the framebuffer give SDL's own pixels, in both
// of the formats the renderer draws into, for opaque, faded and white ink.
TEST(SdlRenderCache, InkBlendedLikeSdl) {
  plat::headless::Options o;
  o.pixelWidth = 450, o.pixelHeight = 800;
  auto h = testing_support::makeHeadless(o);
  plat::Platform& p = h->platform();
  plat::Display& d = p.display;
  auto backdrop = d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
  const plat::Color colours[] = {{0.35f, 0.25f, 0.15f, 1},
                                 {0.15f, 0.35f, 0.85f, 0.5f},
                                 {1, 1, 1, 1},
                                 {0.1f, 0.6f, 0.1f, 0.05f},
                                 {0, 0, 0, 1},
                                 {0.7f, 0.6f, 0.6f, 1}};
  std::vector<plat::Obj> texts;
  float y = 40;
  for (const plat::Color& c : colours) {
    texts.push_back(d.newText("Swipe 0123456789 refresh", 160, y, "Arial", 20));
    texts.back()->setFill(c);
    texts.push_back(d.newText("7", 40, y + 30, "Arial", 50));
    texts.back()->setFill(c);
    y += 80;
  }
  // Reaching past the left edge: only what lies on the surface is blended.
  d.newText("cut at the edge", 2, 530, "Arial", 30);
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    std::vector<std::uint32_t> out[2];
    for (int direct = 0; direct < 2; ++direct) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, format);
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
      {
        plat::sdl::StageRenderer stage(r, d.assetDir(), p.config.imageSuffixes,
                                       direct ? s : nullptr);
        stage.setView(plat::sdl::View::letterbox(d.contentWidth(), d.contentHeight(), 450, 800));
        stage.draw(d, {0, 0, 450, 800});
        stage.draw(d, {100, 100, 200, 300});  // a clip inside: drawn again over itself
        SDL_RenderFlush(r);
      }
      for (int yy = 0; yy < 800; ++yy)
        for (int x = 0; x < 450; ++x) {
          Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + yy * s->pitch)[x];
          out[direct].push_back(format == SDL_PIXELFORMAT_RGB888 ? v & 0xFFFFFF : v);
        }
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(s);
    }
    EXPECT_EQ(differingPixels(out[0], out[1]), 0u) << SDL_GetPixelFormatName(format);
  }
}

}  // namespace
