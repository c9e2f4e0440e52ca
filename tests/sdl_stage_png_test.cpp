// The stage drawn off screen by the window's renderer: the splash and the
// scene as PNGs, and each kind of object where position or colour is the point.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app.h"
#include "game/scene/scene.h"
#include "platform/sdl/stage_png.h"
#include "platform/sdl/stage_renderer.h"
#include "support/harness.h"

namespace {

using plat::sdl::StageImage;
using Rgb = StageImage::Rgb;
namespace fs = std::filesystem;

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 24) {
  // The tolerance holds for each channel on its own and includes its limit: with 24, a red of 231
  // still passes for 255. The result converts to bool, so countNear can use it outside an
  // expectation.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << got.r << ", " << got.g << ", " << got.b << "), expected about (" << want.r
         << ", " << want.g << ", " << want.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};

// Pixels of a content rectangle whose colour is close to want.
int countNear(const StageImage& img, plat::Rect r, Rgb want, int tolerance = 40) {
  int n = 0;
  // Steps of half a content unit make this a count of samples, not of pixels: a 60 x 24 rectangle
  // gives 120 * 48 = 5760 of them. The right and bottom edges are left out. Thresholds passed by
  // callers depend on this step.
  for (float y = r.y; y < r.y + r.h; y += 0.5f)
    for (float x = r.x; x < r.x + r.w; x += 0.5f)
      n += bool(near(img.contentPixel(x, y), want, tolerance));
  return n;
}

std::string screensDir() {
  fs::path dir = fs::path(SWIPESUM_BINARY_DIR) / "screens";
  // Does nothing when the folder is already there, so each test can call this in any order.
  fs::create_directories(dir);
  return dir.string();
}

TEST(SdlStagePng, SplashThenEmptySceneWhenNoSceneIsRegistered) {
  auto h = testing_support::makeHeadless();
  plat::Platform& p = h->platform();
  appMain(p);
  // Drawn before the clock is advanced, while the splash is still on the stage.
  StageImage splash = plat::sdl::renderStage(p);
  ASSERT_FALSE(splash.empty());
  const float cx = p.display.contentCenterX(), cy = p.display.contentCenterY();
  const float h0 = float(p.display.contentHeight());

  EXPECT_TRUE(near(splash.contentPixel(8, 8), kBlack, 4)) << "the black rectangle";
  EXPECT_TRUE(near(splash.contentPixel(cx + 100, h0 - 20), kBlack, 4));
  // The logo's gold sun, below the falcon's tail (the logo is 200 high).
  EXPECT_TRUE(near(splash.contentPixel(cx, cy - 100 + 80 + 48), {245, 173, 46}));
  EXPECT_TRUE(near(splash.contentPixel(cx - 45, cy - 100 + 80 + 30), {245, 173, 46}));
  // "loading..." in its blue at (centre x - 100, height - 80).
  EXPECT_GT(countNear(splash, {cx - 130, h0 - 92, 60, 24}, {0, 51, 255}), 40);

  std::string file = screensDir() + "/splash.png";
  ASSERT_TRUE(plat::sdl::saveStagePng(p, file));
  SDL_Surface* back = IMG_Load(file.c_str());
  // Must stop the test here: the size checks below read through the pointer.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, p.display.pixelWidth());
  EXPECT_EQ(back->h, p.display.pixelHeight());
  SDL_FreeSurface(back);

  // Runs the headless clock past the splash; the next picture is of whatever scene follows it.
  h->advance(1500);
  StageImage empty = plat::sdl::renderStage(p);
  ASSERT_TRUE(plat::sdl::saveStagePng(p, screensDir() + "/empty_scene.png"));
  int lit = 0;
  // The mask drops alpha, so opaque black counts as unlit.
  for (std::uint32_t v : empty.argb) lit += (v & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 0) << "the splash is gone and the empty scene draws nothing";
}

TEST(SdlStagePng, GameSceneShowsBackgroundAndBoardFrame) {
  auto h = testing_support::makeHeadless();
  plat::Platform& p = h->platform();
  // Has to come before appMain: without a registered scene the stage stays black after the splash,
  // as the test above shows.
  game::registerGameScene(p);
  appMain(p);
  h->advance(1500);
  StageImage scene = plat::sdl::renderStage(p);
  ASSERT_TRUE(plat::sdl::saveStagePng(p, screensDir() + "/game_scene.png"));
  const float cx = p.display.contentCenterX(), ch = float(p.display.contentHeight());
  // Parchment behind everything, even outside the board.
  Rgb corner = scene.contentPixel(3, ch - 3);
  EXPECT_GT(corner.r, 180);
  // Red well above blue asks for a warm tint without tying the test to one exact colour of the
  // picture.
  EXPECT_GT(corner.r, corner.b + 20);
  // The target box's left side (the board itself lies under the menus),
  // stroke (0.6, 0.35, 0.15), width 2.
  EXPECT_TRUE(near(scene.contentPixel(cx - 142, ch - 90), {153, 89, 38}, 30));
  // The launch pop-up's card over the translucent panel.
  Rgb card = scene.contentPixel(cx, ch - 300);
  EXPECT_GT(card.r, 230);
  EXPECT_GT(card.g, 220);
}

// A bare stage at 320 x 480 content units, drawn at a chosen scale.
class SdlStageDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Options o;
    // Matches the content size, so at scale 1 a content unit is one pixel and bounds can serve
    // directly as pixel positions.
    o.pixelWidth = 320, o.pixelHeight = 480;
    o.assetDir = assets_.string();
    h_ = testing_support::makeHeadless(o);
  }
  void TearDown() override { fs::remove_all(assets_); }
  plat::Display& d() { return h_->platform().display; }
  // Only the output size grows with scale; the stage keeps its 320 x 480 units, so the same
  // content coordinates can be checked at each scale.
  StageImage draw(int scale = 1) {
    return plat::sdl::renderStage(h_->platform(), 320 * scale, 480 * scale);
  }
  void writeImage(const std::string& name, int w, int h, Rgb c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255));
    IMG_SavePNG(s, (assets_ / name).c_str());
    SDL_FreeSurface(s);
  }

  // Runs as the fixture is built, so the folder exists before SetUp hands its path to the
  // platform. mkdtemp overwrites the X's in place and therefore needs the writable buffer of t;
  // the path returned is a copy that outlives it.
  fs::path assets_ = [] {
    std::string t = (fs::temp_directory_path() / "sdl_stage_XXXXXX").string();
    return fs::path(mkdtemp(t.data()));
  }();
  std::unique_ptr<plat::headless::Headless> h_;
};

TEST_F(SdlStageDrawing, BoxesLinesAlphaAndRotation) {
  // Covers x 80 to 120 and y 90 to 110. The corner sample (81, 91) lies about 12.7 from the arc's
  // centre (90, 100), outside the radius of 10, so it must stay black.
  auto rounded = d().newRoundedRect(100, 100, 40, 20, 100);  // radius clamps to 10
  rounded->setFill({1, 0, 0, 1});
  auto outlined = d().newRect(250, 100, 50, 30);
  outlined->setFill({0, 0, 0, 0});
  outlined->setStroke({0, 0, 1, 1});
  outlined->setStrokeWidth(2);
  auto veil = d().newRect(100, 200, 40, 40);
  veil->setFill({1, 1, 1, 0.5f});
  auto turned = d().newRect(250, 200, 60, 4);
  turned->setFill({0, 1, 0, 1});
  // Upright, the 60 x 4 bar spans y 170 to 230 around its centre, so (250, 225) is green; (275,
  // 200) would be green only if it still lay flat.
  turned->setRotation(90);
  auto line = d().newLine(20, 300, 120, 300);
  line->setStroke({1, 1, 0, 1});
  // Half the width falls on each side of y 300, covering 298 to 302.
  line->setStrokeWidth(4);

  StageImage img = draw();
  struct Case {
    const char* what;
    float x, y;
    Rgb want;
  } cases[] = {
      {"rounded centre", 100, 100, {255, 0, 0}},
      {"rounded top edge", 100, 91, {255, 0, 0}},
      {"rounded corner cut off", 81, 91, kBlack},
      {"outline edge", 250, 85, {0, 0, 255}},
      {"outline inside", 250, 100, kBlack},
      {"half white over black", 100, 200, {128, 128, 128}},
      {"turned rectangle stands upright", 250, 225, {0, 255, 0}},
      {"turned rectangle no longer lies flat", 275, 200, kBlack},
      {"line, upper half of its width", 70, 298.5f, {255, 255, 0}},
      {"line, lower half of its width", 70, 301.5f, {255, 255, 0}},
      {"beyond the line's width", 70, 303.5f, kBlack},
      {"beyond the line's end", 125, 300, kBlack},
  };
  for (const Case& c : cases) EXPECT_TRUE(near(img.contentPixel(c.x, c.y), c.want, 12)) << c.what;
}

// The first and last lit column of a row band.
std::pair<int, int> litColumns(const StageImage& img, int y0, int y1) {
  // A band with nothing lit returns {width, -1}, first greater than second.
  int lo = img.width, hi = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.at(x, y) & 0xFFFFFF) != 0) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST_F(SdlStageDrawing, MultiLineTextAlignsItsLinesInsideTheBlock) {
  // The empty word takes the last branch below: lines centred on each other.
  for (std::string align : {"left", "right", ""}) {
    auto t = d().newText("ab\nwide line here", 160, 240, "Arial", 20, align);
    StageImage img = draw();
    plat::Rect b = t->bounds();
    int mid = int(b.y + b.h / 2);
    auto first = litColumns(img, int(b.y), mid), second = litColumns(img, mid, int(b.y + b.h));
    if (align == "left") {
      EXPECT_NEAR(first.first, second.first, 2);
    } else if (align == "right") {
      EXPECT_NEAR(first.second, second.second, 2);
    } else {
      // First plus last column is twice a line's middle, so a tolerance of 3 allows the centres to
      // be 1.5 pixels apart.
      EXPECT_NEAR(first.first + first.second, second.first + second.second, 3);
    }
    // The block stays centred on its point whatever the word.
    EXPECT_NEAR((second.first + second.second) / 2.0, 160, 2) << align;
    // Otherwise this text would still be drawn under the next alignment's and spoil its columns.
    d().remove(t);
  }
}

TEST_F(SdlStageDrawing, TextBoundsAgreeWithTheDrawnGlyphsAtEveryScale) {
  auto t = d().newText("loading...", 160, 240, "Arial", 20);
  t->setFill({0, 0.2f, 1, 1});
  for (int scale : {1, 2, 3}) {
    StageImage img = draw(scale);
    auto cols = litColumns(img, 0, img.height);
    // The ink lies inside the bounds and fills them but for the side bearings.
    plat::Rect b = t->bounds();
    EXPECT_GE(float(cols.first) / float(scale), b.x - 0.5f) << "scale " << scale;
    // The +1 turns the last lit column into its right edge before the division brings it back to
    // content units.
    EXPECT_LE(float(cols.second + 1) / float(scale), b.x + b.w + 0.5f) << "scale " << scale;
    EXPECT_GT(float(cols.second - cols.first + 1) / float(scale), b.w - 5) << "scale " << scale;
    EXPECT_GT(countNear(img, t->bounds(), {0, 51, 255}, 30), 20) << "tinted, scale " << scale;
  }
}

TEST(SdlImageVariant, PicksTheLargestSuffixAtOrBelowTheScale) {
  const std::vector<plat::ImageSuffix> suffixes = {{"@2x", 1.5}, {"@4x", 3}};
  struct Case {
    float scale;
    const char* want;
  } cases[] = {{1, "von.png"},       {1.49f, "von.png"}, {1.5f, "von@2x.png"},
               {2.9f, "von@2x.png"}, {3, "von@4x.png"},  {6, "von@4x.png"}};
  for (const Case& c : cases)
    EXPECT_EQ(plat::sdl::imageVariant("von.png", suffixes, c.scale), c.want) << c.scale;
  // The suffix goes in front of the extension, whatever the extension is.
  EXPECT_EQ(plat::sdl::imageVariant("background.jpg", suffixes, 2), "background@2x.jpg");
}

TEST_F(SdlStageDrawing, ImagesUseTheirVariantAtTheBaseSizeAndFallBackToTheBaseFile) {
  writeImage("dot.png", 10, 10, {255, 0, 0});
  writeImage("dot@2x.png", 20, 20, {0, 255, 0});  // no "@4x"
  writeImage("solo.png", 10, 10, {0, 0, 255});
  auto dot = d().newImage("dot.png", 100, 100);
  auto solo = d().newImage("solo.png", 200, 100);
  // The size on the stage comes from the base file, not from the 20-pixel variant.
  ASSERT_EQ(dot->width(), 10);
  struct Case {
    int scale;
    // Scale 3 calls for "@4x", which was not written: the expected colour is the base file's red,
    // not the green of "@2x".
    Rgb dot;
  } cases[] = {{1, {255, 0, 0}}, {2, {0, 255, 0}}, {3, {255, 0, 0}}};
  for (const Case& c : cases) {
    StageImage img = draw(c.scale);
    EXPECT_TRUE(near(img.contentPixel(100, 100), c.dot, 4)) << "scale " << c.scale;
    EXPECT_TRUE(near(img.contentPixel(200, 100), {0, 0, 255}, 4)) << "scale " << c.scale;
    // Always 10 x 10 content units, whichever file was drawn.
    EXPECT_TRUE(near(img.contentPixel(95.3f, 95.3f), c.dot, 4)) << "scale " << c.scale;
    // Ten units centred on 100 span 95 to 105, so 94.5 and 105.5 are just outside. The 20-pixel
    // file drawn at one unit a pixel would reach 90 to 110 and light both.
    EXPECT_TRUE(near(img.contentPixel(94.5f, 100), kBlack, 4)) << "scale " << c.scale;
    EXPECT_TRUE(near(img.contentPixel(105.5f, 100), kBlack, 4)) << "scale " << c.scale;
  }
}

}  // namespace
