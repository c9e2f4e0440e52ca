// The registration form's four-line prompt on every content height: wholly
// on screen and clear of the rest of the page, whatever state the form is in;
// at the default window nothing of the page moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Two rectangles that share some area (touching edges do not count).
bool overlap(const plat::Rect& a, const plat::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const plat::headless::StageEntry& e) {
  return e.text.empty() ? "an object at y " + std::to_string(e.y) : "\"" + e.text + "\"";
}

struct Screen {
  int pixelW, pixelH;
  int contentH;
};

// 3:2 and wider screens get 480 units, the tallest phones (22:9) 783.
constexpr Screen kScreens[] = {
    {720, 480, 480},   {1920, 1080, 480}, {640, 960, 480},   {639, 960, 481},
    {640, 970, 485},   {640, 978, 489},   {1200, 1920, 512}, {450, 800, 569},
    {1080, 2340, 694}, {360, 840, 747},   {1080, 2640, 783},
};

struct State {
  const char* name;
  std::function<void(ScreensHarness&)> reach;
};

void submitName(ScreensHarness& t) {
  t.h.textFieldBegin(t.game().textField);
  t.h.textFieldType(t.game().textField, "Ann");
  t.h.textFieldSubmit(t.game().textField);
  t.h.textFieldEnd(t.game().textField);
}

// Every state of the form in which the prompt stands.
const State kStates[] = {
    {"waiting for a name", [](ScreensHarness&) {}},
    {"name accepted", submitName},
    {"pop-up open",
     [](ScreensHarness& t) {
       submitName(t);
       t.press(kSubmit);
     }},
    {"load failed",
     [](ScreensHarness& t) {
       submitName(t);
       t.press(kSubmit);
       t.h.webLoadFailed(-1009);
     }},
};

plat::headless::Options on(const Screen& s) {
  plat::headless::Options o = gameOptions();
  o.pixelWidth = s.pixelW;
  o.pixelHeight = s.pixelH;
  o.settings.leaderboardBaseUrl = "https://lb.example.org";
  return o;
}

// The registration form: a solved puzzle and a best time, no name.
void toForm(ScreensHarness& t) {
  t.writeRecord("solved.txt", "3");
  t.writeRecord("time_solved.txt", "83456");
  t.toMenu();
  t.press(kMenuStats);
}

// The page's own objects: everything drawn above its backdrop.
std::vector<plat::headless::StageEntry> pageObjects(ScreensHarness& t) {
  std::vector<plat::headless::StageEntry> out;
  bool above = false;
  for (const plat::headless::StageEntry& e : t.h.stage()) {
    if (above && e.visible) out.push_back(e);
    above = above || e.obj == t.game().statsOverlay.get();
  }
  return out;
}

TEST(StatsPrompt, StandsOnScreenAndClearOfThePageOnEveryContentHeight) {
  for (const Screen& s : kScreens) {
    for (const State& st : kStates) {
      SCOPED_TRACE(std::to_string(s.pixelW) + " x " + std::to_string(s.pixelH) + ", " + st.name);
      ScreensHarness t(on(s));
      toForm(t);
      ASSERT_EQ(t.contentH(), s.contentH);
      st.reach(t);
      const game::Obj& prompt = t.game().remindTextField;
      ASSERT_TRUE(prompt);
      ASSERT_TRUE(prompt->visible());
      const plat::Rect b = prompt->bounds();
      // It moves only where it must, and then no further than the top edge.
      EXPECT_EQ(prompt->x(), t.centerX());
      if (t.contentH() - 455 - b.h / 2 >= 0) {
        EXPECT_EQ(prompt->y(), t.contentH() - 455);
      } else {
        EXPECT_EQ(b.y, 0);
      }
      EXPECT_GE(b.x, 0);
      EXPECT_GE(b.y, 0);
      EXPECT_LE(b.x + b.w, float(t.p().display.contentWidth()));
      EXPECT_LE(b.y + b.h, t.contentH());
      for (const plat::headless::StageEntry& e : pageObjects(t)) {
        if (e.obj == prompt.get()) continue;
        EXPECT_FALSE(overlap(b, e.obj->bounds())) << "the prompt covers " << describe(e);
      }
    }
  }
}

struct Place {
  const char* name;
  game::Obj game::Game::*obj;
  float dx, dy;
};

// The default window (450 x 800, so 320 x 569 units): the whole form where
// it always stood, in every state.
TEST(StatsPrompt, AtTheDefaultWindowThePageStaysWhereItWas) {
  const Place places[] = {
      {"backdrop", &game::Game::statsOverlay, 0, 569.0f / 2 - 569},
      {"close", &game::Game::closeStats, 0, -70},
      {"close label", &game::Game::closeStatsText, 0, -70},
      {"prompt", &game::Game::remindTextField, 0, -455},
      {"field label", &game::Game::aboveTextField, 0, -382},
      {"field", &game::Game::textField, 0, -340},
      {"note", &game::Game::blankPageNote, 0, -280},
      {"submit", &game::Game::submitBtn, 0, -150},
      {"submit label", &game::Game::submitBtnText, 0, -150},
      {"error", &game::Game::showError, 0, -200},
  };
  for (const State& st : kStates) {
    SCOPED_TRACE(st.name);
    ScreensHarness t(on({450, 800, 569}));
    toForm(t);
    ASSERT_EQ(t.contentH(), 569);
    st.reach(t);
    for (const Place& p : places) {
      const game::Obj& o = t.game().*p.obj;
      if (!o) continue;
      EXPECT_EQ(o->x(), t.centerX() + p.dx) << p.name;
      EXPECT_EQ(o->y(), t.contentH() + p.dy) << p.name;
    }
    // Nothing visible on the page that the table leaves out.
    for (const plat::headless::StageEntry& e : pageObjects(t)) {
      bool known = false;
      for (const Place& p : places) known = known || (t.game().*p.obj).get() == e.obj;
      EXPECT_TRUE(known) << describe(e);
    }
  }
}

}  // namespace
