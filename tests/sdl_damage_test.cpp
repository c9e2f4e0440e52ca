// Redrawing only the damaged pixels gives the same picture as drawing the
// whole stage again: nothing left behind by a moved, changed, hidden or
// removed object, turned ones included.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/damage.h"
#include "platform/sdl/stage_renderer.h"
#include "support/harness.h"
#include "support/stage_canvas.h"

namespace {

using Canvas = testsupport::StageCanvas;

// Compares a canvas redrawn only where the display reports damage with one drawn whole, then
// checks how damage becomes pixel rectangles. After each change, takeDamage() hands over the
// touched areas, damagedPixels() turns them into pixels through the view, and only those are drawn
// again. The window canvas lives through all the steps, so a pixel missed in one step can still
// show up in a later one.
TEST(SdlDamage, PartialRedrawEqualsAFullOne) {
  plat::headless::Options o;
  o.pixelWidth = 450, o.pixelHeight = 800;  // 1.406 pixels a unit: edges fall between pixels
  auto h = testing_support::makeHeadless(o);
  plat::Display& d = h->platform().display;
  auto background = d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
  auto mark = d.newRoundedRect(150.3f, 250.7f, 200, 26, 13);
  mark->setRotation(45);
  mark->setFill({1, 1, 1, 0.05f});
  mark->setStroke({0, 0.6f, 0, 1});
  mark->setStrokeWidth(1);
  auto digit = d.newText("7", 60.5f, 100.2f, "Arial", 32);
  digit->setFill({0.35f, 0.25f, 0.15f, 1});
  auto clock = d.newText("00", 200, 520, "Arial", 18, "right");
  auto icon = d.newImage("von.png", 280, 102);
  auto frame = d.newLine(18, 129, 302, 129);
  frame->setStroke({0.6f, 0.35f, 0.15f, 1});
  frame->setStrokeWidth(2);

  Canvas window(h->platform(), 450, 800);
  // Drops the damage left from building the scene, so the first step redraws only what its own
  // change reports.
  d.takeDamage();
  window.drawAll(d);

  struct Step {
    const char* what;
    // The changes capture by reference and run in order, each on the scene the one before left.
    std::function<void()> change;
  } steps[] = {
      {"a turned mark removed", [&] { d.remove(mark); }},
      {"a digit recoloured and moved",
       [&] {
         digit->setFill({0.15f, 0.35f, 0.85f, 1});
         digit->setPosition(107.5f, 147.3f);
       }},
      {"a clock text grows", [&] { clock->setText("100"); }},
      {"an icon hidden", [&] { icon->setVisible(false); }},
      {"a new turned mark over a line",
       [&] {
         auto m = d.newRoundedRect(160, 140, 120, 26, 13);
         m->setRotation(-45);
         m->setStroke({0, 0.7f, 0, 1});
         m->setStrokeWidth(1);
         m->setFill({1, 1, 1, 0.05f});
       }},
      {"a line turned into a diagonal",
       [&] {
         d.remove(frame);
         // The handle is pointed at the new line, as the old one has just left the display.
         frame = d.newLine(18, 129, 302, 400);
         frame->setStroke({0.6f, 0.35f, 0.15f, 1});
         frame->setStrokeWidth(2);
       }},
  };
  for (const Step& s : steps) {
    s.change();
    for (const SDL_Rect& r : plat::sdl::damagedPixels(d.takeDamage(), window.view))
      window.draw(d, r);
    Canvas fresh(h->platform(), 450, 800);
    fresh.drawAll(d);
    std::vector<std::uint32_t> got = window.pixels(), want = fresh.pixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
    EXPECT_EQ(differ, 0u) << s.what;
  }
}

TEST(SdlDamage, RectanglesBecomeWholePixelsJoinedWhenTheyTouch) {
  plat::sdl::View v = plat::sdl::View::letterbox(320, 480, 640, 960);  // 2 pixels a unit
  // At 2 pixels a unit the first two cover 20 to 30 and 28 to 38 across, so they join; the third
  // is far off and stays apart.
  auto rects = plat::sdl::damagedPixels({{10, 10, 5, 5}, {14, 12, 5, 5}, {200, 300, 1, 1}}, v);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].x, 17);  // 20 less the 3 pixels of margin
  EXPECT_EQ(rects[0].w, 38 - 17 + 3);
  EXPECT_EQ(rects[1].x, 397);
  // Nothing outside the drawable.
  auto edge = plat::sdl::damagedPixels({{-50, -50, 60, 60}, {400, 0, 10, 10}}, v);
  // The first rectangle is cut at the corner; the second starts at pixel 800, beyond the width of
  // 640, and is dropped.
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].x, 0);
  EXPECT_EQ(edge[0].y, 0);
  // Many scattered rectangles: one covering them all.
  std::vector<plat::Rect> many;
  // Each is 2 pixels wide, or 8 with the margins, and they start 16 apart, so they are joined for
  // their number and not for touching.
  for (int i = 0; i < 40; ++i) many.push_back({float(i * 8), float(i * 12), 1, 1});
  EXPECT_EQ(plat::sdl::damagedPixels(many, v).size(), 1u);
}

}  // namespace
