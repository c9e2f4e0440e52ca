// The desktop text field as it is drawn, on a canvas like the window's
// framebuffer: wherever the name ends, the caret stands right after its last
// character, at every window scale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/text_field_overlay.h"
#include "support/harness.h"
#include "support/stage_canvas.h"

namespace {

using testsupport::StageCanvas;

// What the overlay needs of the window: its platform, view and renderer.
class CanvasHost : public plat::sdl::DesktopHost {
 public:
  CanvasHost(plat::Platform& p, StageCanvas& c) : platform_(p), canvas_(c) {}
  SDL_Window* window() override { return nullptr; }
  plat::Platform* platform() override { return &platform_; }
  const plat::sdl::View& view() const override { return canvas_.view; }
  plat::sdl::StageRenderer& stageRenderer() override { return *canvas_.stage; }
  void addOverlay(plat::sdl::Overlay*) override {}
  void removeOverlay(plat::sdl::Overlay*) override {}
  void invalidate(const plat::Rect&) override {}
  void printLine(const std::string&) override {}

 private:
  plat::Platform& platform_;
  StageCanvas& canvas_;
};

std::unique_ptr<plat::headless::Headless> headless(int w, int h) {
  plat::headless::Options o;
  o.pixelWidth = w, o.pixelHeight = h;
  return testing_support::makeHeadless(o);
}

// Where the ink and the caret stand across the field, in pixel columns.
struct Columns {
  int inkLeft = -1, inkRight = -1;      // the name's ink
  int caretLeft = -1, caretRight = -1;  // what the caret adds to it
};

// The registration form's field in a window of some size, drawn as the
// window draws it: the stage first, the field above it.
class FieldCanvas {
 public:
  FieldCanvas(int w, int h) : h_(headless(w, h)), canvas_(h_->platform(), w, h) {
    plat::Display& d = h_->platform().display;
    field_ = d.newTextField(d.contentCenterX(), float(d.contentHeight()) - 340, 180, 40);
  }

  // Drawn without the caret and with it: the ink is what differs from the
  // field's fill, the caret what focus adds.
  Columns columns(const std::string& name) {
    const std::vector<std::uint32_t> plain = draw(name, false), caret = draw(name, true);
    const SDL_Rect in = inside();
    const int w = canvas_.surface->w;
    const std::uint32_t fill = plain[std::size_t(in.y) * w + in.x];
    Columns c;
    auto widen = [](int& left, int& right, int x) {
      if (left < 0) left = x;
      right = x;
    };
    for (int x = in.x; x < in.x + in.w; ++x) {
      bool ink = false, caretHere = false;
      for (int y = in.y; y < in.y + in.h; ++y) {
        const std::size_t i = std::size_t(y) * w + x;
        ink = ink || plain[i] != fill;
        caretHere = caretHere || caret[i] != plain[i];
      }
      if (ink) widen(c.inkLeft, c.inkRight, x);
      if (caretHere) widen(c.caretLeft, c.caretRight, x);
    }
    return c;
  }

  // The field's box in pixels, its border left out.
  SDL_Rect inside() const {
    SDL_Rect r = canvas_.view.pixelsCovering(field_->bounds(), 0);
    return {r.x + 2, r.y + 2, r.w - 4, r.h - 4};
  }
  // The name's width by the game's own measure, in content units.
  float measure(const std::string& name) {
    return h_->platform().display.textMeasurer().measure("Arial", 18, name).w;
  }
  // The first column a name may take: the box's left and its padding of 6.
  int textLeft() const { return int(std::floor(canvas_.view.px(field_->bounds().x + 6))); }

 private:
  std::vector<std::uint32_t> draw(const std::string& name, bool focused) {
    field_->setText(name);
    if (focused)
      overlay_.editor()->focus(field_);
    else
      overlay_.editor()->end();
    canvas_.drawAll(h_->platform().display);
    SDL_RenderSetClipRect(canvas_.renderer, nullptr);
    overlay_.drawOverlay(canvas_.renderer, canvas_.view);
    SDL_RenderFlush(canvas_.renderer);
    return canvas_.pixels();
  }

  std::unique_ptr<plat::headless::Headless> h_;
  StageCanvas canvas_;
  CanvasHost host_{h_->platform(), canvas_};
  plat::sdl::TextFieldOverlay overlay_{host_};
  plat::Obj field_;
};

// A name of some length.
std::string nameOf(std::size_t length) {
  const std::string letters = "Marguerite Oyelaran-Fitzwilliam ";
  std::string s;
  while (s.size() < length) s += letters[s.size() % letters.size()];
  return s;
}

// The distance from the ink's last column to the caret's first.
int distance(const Columns& c) { return c.caretLeft - c.inkRight; }

std::string where(std::size_t length, int w, int h) {
  return std::to_string(length) + " characters at " + std::to_string(w) + "x" + std::to_string(h);
}

// The name ends where the typing is, and the caret right after its last
// letter: as far from it as from that letter typed alone, within the pixel
// either of them may be off by in rounding, whether the name fits (at a
// large scale the measure strays already) or runs past the box. 1.4 pixels a
// unit (the window's own size) up to 4.5.
TEST(PopupsFieldCaret, AtAnyLengthTheCaretStandsRightAfterTheLastLetter) {
  constexpr std::pair<int, int> kWindows[] = {{450, 800}, {640, 1136}, {900, 1600}, {1440, 2560}};
  for (auto [w, h] : kWindows) {
    FieldCanvas f(w, h);
    const SDL_Rect in = f.inside();
    const int alone = distance(f.columns("n"));
    for (std::size_t length : {17, 19, 110, 1000}) {
      const Columns got = f.columns(nameOf(length - 1) + "n");
      const std::string at = where(length, w, h);
      ASSERT_GE(got.caretLeft, 0) << at;
      EXPECT_NEAR(distance(got), alone, 2) << at;
      EXPECT_LT(got.caretRight, in.x + in.w) << at << ": the caret stays in the box";
    }
  }
}

TEST(PopupsFieldCaret, AShortNameKeepsItsPlaceAndItsCaret) {
  struct Case {
    int w, h;
    std::size_t length;
    int distance;  // as it has always been drawn
  };
  const Case cases[] = {
      {450, 800, 1, 2},  {450, 800, 5, 2},  {450, 800, 10, 2},
      {640, 1136, 1, 2}, {640, 1136, 5, 3}, {640, 1136, 10, 2},
  };
  for (const Case& c : cases) {
    FieldCanvas f(c.w, c.h);
    const Columns got = f.columns(nameOf(c.length));
    const std::string at = where(c.length, c.w, c.h);
    ASSERT_GE(got.caretLeft, 0) << at;
    EXPECT_EQ(distance(got), c.distance) << at;
    // Its first letter's own margin after the padding.
    EXPECT_GE(got.inkLeft, f.textLeft()) << at;
    EXPECT_LE(got.inkLeft, f.textLeft() + 5) << at;
  }
}

// Names that just fit: by the measure, the caret's 1.5 units still go in
// the box's 168, with half a unit to spare. In the 900 and 1080 pixel wide
// windows their pictures end a few pixels past the measure, and the caret
// follows the picture.
constexpr const char* kJustFitting[] = {"Bartholomew Vander", "Theodora Wrightwoo",
                                        "Konstantin Kowalczy", "Bernadette MacGilliv"};

// The caret is as wide as it is after a lone letter, and inside the box,
// whatever the name and the window: the field's clip never eats into it.
TEST(PopupsFieldCaret, TheCaretStandsWholeInsideTheBox) {
  for (const char* name : kJustFitting) {
    FieldCanvas f(450, 800);
    ASSERT_LE(f.measure(name) + 1.5f, 168) << name << " fits";
    ASSERT_GT(f.measure(name) + 1.5f, 167) << name << " just fits";
  }
  constexpr std::pair<int, int> kWindows[] = {
      {450, 800}, {640, 1136}, {900, 1600}, {1080, 1920}, {1440, 2560}};
  for (auto [w, h] : kWindows) {
    FieldCanvas f(w, h);
    const SDL_Rect in = f.inside();
    const Columns alone = f.columns("n");
    const int columns = alone.caretRight - alone.caretLeft + 1;
    std::vector<std::string> names(std::begin(kJustFitting), std::end(kJustFitting));
    for (std::size_t length : {1, 12, 17, 19, 40, 200}) names.push_back(nameOf(length));
    for (const std::string& name : names) {
      const Columns got = f.columns(name);
      const std::string at = "\"" + name + "\" at " + std::to_string(w) + "x" + std::to_string(h);
      ASSERT_GE(got.caretLeft, 0) << at;
      EXPECT_EQ(got.caretRight - got.caretLeft + 1, columns) << at;
      EXPECT_LT(got.caretRight, in.x + in.w) << at;
    }
  }
}

}  // namespace
