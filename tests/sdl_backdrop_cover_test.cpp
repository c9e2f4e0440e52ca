// The parchment backdrop reaches every edge of the content area on every
// phone shape from 4:3 to 22:9, whichever of its variants the scale picks:
// no black band above, below or beside it.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/stage_png.h"
#include "support/screens_harness.h"

namespace {

using namespace testsupport;

struct Phone {
  int pixelW, pixelH;
  int contentW, contentH;
};

// The variant follows the scale: 1 and 1.125 draw the plain picture, 2 and
// 2.25 the "@2x", 3.375 the "@4x".
constexpr Phone kPhones[] = {
    {320, 783, 320, 783},   {640, 1566, 320, 783},  {1080, 2640, 320, 783},  // 22:9
    {360, 840, 320, 747},   {1080, 2400, 320, 712},                          // 21:9, 20:9
    {1080, 1920, 320, 569}, {768, 1024, 360, 480},                           // 16:9, 4:3
    {1920, 1080, 854, 480},                                                  // on its side
};

// Content points along the four edges, half a unit inside, that are not
// parchment (bright, warm).
std::string darkEdges(const plat::sdl::StageImage& img, int w, int h) {
  std::string dark;
  auto check = [&](float x, float y, const char* edge) {
    const auto c = img.contentPixel(x, y);
    if (c.r > 180 && c.r > c.b + 20) return;
    dark += std::string(edge) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ") ";
  };
  for (float x = 0.5f; x < float(w); x += 1) {
    check(x, 0.5f, "top");
    check(x, float(h) - 0.5f, "bottom");
  }
  for (float y = 0.5f; y < float(h); y += 1) {
    check(0.5f, y, "left");
    check(float(w) - 0.5f, y, "right");
  }
  return dark.substr(0, 300);
}

TEST(SdlBackdropCover, TheParchmentReachesEveryEdgeOnEveryPhoneShape) {
  for (const Phone& ph : kPhones) {
    SCOPED_TRACE(std::to_string(ph.pixelW) + " x " + std::to_string(ph.pixelH));
    plat::headless::Options o = gameOptions();
    o.pixelWidth = ph.pixelW;
    o.pixelHeight = ph.pixelH;
    ScreensHarness t(o);
    ASSERT_EQ(t.p().display.contentWidth(), ph.contentW);
    ASSERT_EQ(t.p().display.contentHeight(), ph.contentH);
    t.toMenu();
    // The scene's own backdrop, under everything (the top bar stands on the
    // top edge of short content areas, so its place is what is looked at).
    const plat::Rect b = t.game().background->bounds();
    EXPECT_LE(b.x, 0);
    EXPECT_LE(b.y, 0);
    EXPECT_GE(b.x + b.w, float(ph.contentW));
    EXPECT_GE(b.y + b.h, float(ph.contentH));
    // The same picture, drawn over everything by the stats page.
    t.press(kMenuStats);
    EXPECT_EQ(darkEdges(plat::sdl::renderStage(t.p()), ph.contentW, ph.contentH), "");
  }
}

}  // namespace
