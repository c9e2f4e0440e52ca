// What each screen draws: texts, places, sizes and colours, and the start
// menu being the same whichever way it was reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;
using plat::Color;

// Compares what the game's screens show with tables of expected values. The helpers text, rect and
// image build an Expect, and check walks a list of them, comparing place, the properties that
// matter for the object's kind, and drawing order between neighbours. The tests reach a screen by
// pressing controls on a ScreensHarness, so each check relies on the presses before it. Vertical
// offsets are added to the content height, so a more negative dy lies higher on the screen.
constexpr Color kLabel{0.35f, 0.25f, 0.15f, 1};
// Differs from kLabel only in red, 0.65 against 0.35, so a close label built with the ordinary
// label colour fails the check.
constexpr Color kCloseLabel{0.65f, 0.25f, 0.15f, 1};
constexpr Color kButtonStroke{0.6f, 0.35f, 0.15f, 1};
// Only the red part differs from kButtonStroke: 0.65 against 0.6.
constexpr Color kCloseStroke{0.65f, 0.35f, 0.15f, 1};
constexpr Color kClockLabel{0.15f, 0.15f, 0.85f, 1};
constexpr Color kClockNumber{0.15f, 0.25f, 0.85f, 1};

// One object: a text (content, size, fill, alignment), a button rectangle
// (w x h, stroke) or an image (file), at (centerX + dx, contentH + dy).
struct Expect {
  // A pointer to member rather than an object, so a table can exist before any Game does and can
  // be applied again after the game has rebuilt its objects.
  game::Obj game::Game::*obj;
  const char* what;  // text content, image file, or "" for a rectangle
  float dx, dy, size, w, h;
  // Compared with the fill of a text but with the stroke of a rectangle; ignored for an image.
  Color color;
  const char* align = "";
};

// Width and height stay 0 because check does not compare them for a text.
Expect text(game::Obj game::Game::*o, const char* s, float dx, float dy, float size, Color c,
            const char* align = "") {
  return {o, s, dx, dy, size, 0, 0, c, align};
}
Expect rect(game::Obj game::Game::*o, float dx, float dy, float w, float h,
            Color stroke = kButtonStroke) {
  return {o, "", dx, dy, 0, w, h, stroke};
}
// Only the file and the place of an image are compared, so its size and colour are left empty.
Expect image(game::Obj game::Game::*o, const char* file, float dx, float dy) {
  return {o, file, dx, dy, 0, 0, 0, {}};
}

// List the objects in creation order, since each is compared with the one before it. A missing
// object ends this call through ASSERT_TRUE, but the calling test still goes on to its next
// statement.
void check(ScreensHarness& t, const std::vector<Expect>& objects) {
  game::Game& g = t.game();
  const game::Obj* previous = nullptr;
  for (const Expect& e : objects) {
    // The cast drops the fraction, so a dy of -284.5 is reported as -284.
    SCOPED_TRACE(std::string(e.what) + " at " + std::to_string(int(e.dy)));
    const game::Obj& o = g.*e.obj;
    ASSERT_TRUE(o);
    EXPECT_FLOAT_EQ(o->x(), t.centerX() + e.dx);
    EXPECT_FLOAT_EQ(o->y(), t.contentH() + e.dy);
    // The branch follows the kind of the live object, not of the table entry. An object of the
    // wrong kind is therefore caught by the comparisons of its own branch, such as its file name
    // against the expected text.
    switch (o->kind()) {
      case plat::Kind::Text:
        EXPECT_EQ(o->text(), e.what);
        EXPECT_EQ(o->font(), "Arial");
        EXPECT_EQ(o->fontSize(), e.size);
        EXPECT_EQ(o->fill(), e.color);
        EXPECT_EQ(o->align(), e.align);
        break;
      case plat::Kind::RoundedRect:
        EXPECT_EQ(o->width(), e.w);
        EXPECT_EQ(o->height(), e.h);
        EXPECT_EQ(o->cornerRadius(), 6);
        EXPECT_EQ(o->strokeWidth(), 1);
        EXPECT_EQ(o->stroke(), e.color);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(o->fill(), (Color{1, 1, 1, 0.2f}));
        break;
      case plat::Kind::Image:
        EXPECT_EQ(o->file(), e.what);
        break;
      default:
        ADD_FAILURE() << "unexpected kind";
    }
    // Created in the order listed: each above the one before.
    if (previous) {
      // Later entries are drawn above earlier ones, so positions 3 and 5 pass for a pair and 5 and
      // 3 fail. Only neighbours in the list are compared: when the middle one of three is hidden,
      // the outer two are not compared with each other.
      const auto order = t.p().display.drawOrder();
      auto pos = [&order](const game::Obj& x) {
        for (std::size_t i = 0; i < order.size(); ++i)
          if (order[i] == x.get()) return int(i);
        // Marks an object that is not drawn; the caller then skips the pair.
        return -1;
      };
      // Hidden objects are not in the draw order.
      if (pos(*previous) >= 0 && pos(o) >= 0) {
        EXPECT_LT(pos(*previous), pos(o));
      }
    }
    // Stays valid for the next round because o refers to a member of the game, not to a local
    // copy.
    previous = &o;
  }
}

using G = game::Game;

// The order is that of creation, not of reading: the clock numbers run from the rightmost, dx 40,
// to the leftmost, dx -10. Most button labels sit one unit above the middle of their rectangle, as
// -383 against -382.
const std::vector<Expect> kStartMenu = {
    image(&G::startOverlay, "bg_overlay.png", 0, -300),
    rect(&G::startGame, 0, -382, 124, 28),
    text(&G::startGameText, "start game", 0, -383, 22, kLabel),
    rect(&G::startRules, 0, -327, 84, 28),
    text(&G::startRulesText, "rules", 0, -328, 22, kLabel),
    rect(&G::startStats, 0, -272, 84, 28),
    text(&G::startStatsText, "stats", 0, -273, 22, kLabel),
    rect(&G::rateUs, 0, -217, 64, 28),
    text(&G::rateUsText, "rate", 0, -218, 22, kLabel),
    text(&G::initTime, "time: ", -45, -42, 18, kClockLabel),
    text(&G::initMili, "00", 40, -42, 18, kClockNumber, "right"),
    text(&G::initSec, "00.", 18, -42, 18, kClockNumber, "right"),
    text(&G::initMin, "00:", -10, -42, 18, kClockNumber, "right"),
};

// Covers three routes to the menu: the launch, "yes" in the refresh dialog, and "try again" after
// a full solve. The first check runs while the launch pop-up is still open.
TEST(ScreenObjects, TheStartMenuIsTheSameFromEveryBuild) {
  ScreensHarness t;
  t.passSplash();
  check(t, kStartMenu);
  t.press(kLaunchClose);
  t.press(kStartGame);
  t.press(kRefresh);
  t.press(kYes);
  check(t, kStartMenu);
  t.press(kStartGame);
  t.solveAll();
  t.press(kTryAgain);
  check(t, kStartMenu);
}

TEST(ScreenObjects, LaunchPopUpRulesPagePauseOverlayAndRefreshDialog) {
  ScreensHarness t;
  t.passSplash();
  // Turns the vertical centre into an offset from the content height, because check adds that
  // height back. With 569 units and a centre of 284.5 this gives -284.5.
  const float centreDy = t.p().display.contentCenterY() - t.contentH();
  check(t, {image(&G::popUpOverlay, "bg_overlay.png", 0, -300),
            image(&G::popUpImg, "pop-up-rules.png", 0, centreDy - 40),
            rect(&G::closePopUp, 0, -210, 90, 24, kCloseStroke),
            text(&G::closePopUpText, "close", 0, -210, 24, kCloseLabel)});
  t.press(kLaunchClose);
  t.press(kMenuRules);
  check(t, {image(&G::backgroundRules, "background.jpg", 0, centreDy),
            image(&G::rules1Img, "rules1.png", 0, centreDy - 10),
            rect(&G::close1, 0, -40, 70, 21, kCloseStroke),
            text(&G::close1Text, "close", 0, -40, 18, kCloseLabel)});
  t.press(kRulesClose);
  t.press(kStartGame);
  t.press(kPause);
  check(t, {image(&G::bgOverlay, "bg_overlay.png", 0, -300), rect(&G::resumeGame, 0, -330, 84, 24),
            text(&G::resumeText, "resume", 0, -330, 18, kLabel),
            rect(&G::rateOnPause, 0, -270, 64, 24),
            text(&G::rateOnPauseText, "rate", 0, -270, 18, kLabel)});
  t.press(kResume);
  t.press(kRefresh);
  check(t, {image(&G::bgRefreshOverlay, "bg_overlay.png", 0, -300),
            text(&G::refreshAsk, "Quit current puzzle \nand try new set?", 5, -358, 16,
                 Color{0.25f, 0.15f, 0.15f, 1}),
            rect(&G::refreshYes, -40, -277, 58, 24),
            text(&G::refreshTextYes, "yes", -40, -278, 20, kLabel),
            rect(&G::refreshCancel, 40, -277, 64, 24),
            text(&G::refreshTextCancel, "cancel", 40, -278, 20, kLabel)});
}

// Uses two harnesses: t has records written before the menu is reached and gets the form, while r
// has none written and gets the text for new players.
TEST(ScreenObjects, TheStatsPage) {
  ScreensHarness t;
  t.writeRecord("solved.txt", "2");
  t.writeRecord("time_solved.txt", "5000");
  t.toMenu();
  t.press(kMenuStats);
  const float centreDy = t.p().display.contentCenterY() - t.contentH();
  const Color line{0.2f, 0.12f, 0.2f, 1};
  check(
      t,
      {image(&G::statsOverlay, "background.jpg", 0, centreDy), rect(&G::closeStats, 0, -70, 84, 24),
       text(&G::closeStatsText, "close", 0, -70, 18, kLabel),
       text(&G::remindTextField,
            "We don't have your record yet on our \ndatabase. Update your data by entering "
            "\nyour name on the text box below, you must \nbe connected to the internet",
            0, -455, 14, kLabel),
       text(&G::aboveTextField, "type your name or alias below: ", 0, -382, 14, kLabel),
       rect(&G::submitBtn, 0, -150, 84, 28), text(&G::submitBtnText, "submit", 0, -150, 22, kLabel),
       text(&G::blankPageNote,
            "Note: After submit, blank page will appear. \nWait for it to load your data, if "
            "it takes \nmore than 10 secs. Tap the back button \non your phone then submit "
            "again.",
            0, -280, 14, kLabel)});
  t.h.textFieldSubmit(t.game().textField);
  t.press(kSubmit);
  // The stored 5000 is in milliseconds and shows as 0 h, 0 min, 5.0 s. Nothing was typed before
  // the field was submitted, so the greeting has only spaces where a name would stand.
  check(t, {text(&G::yourCurBest2, "Your best:     0:h  0:min   5.0s", -30, -320, 14, line, "left"),
            text(&G::solvedCurPuzzle2, "Solved puzzle(s):     2", -55, -290, 14, line, "left"),
            text(&G::welcomePlayer2, "Hi   !", 0, -400, 20, Color{0.15f, 0.25f, 0.45f, 1})});
  t.h.webBack();
  t.press(kStatsClose);

  ScreensHarness r;
  r.toMenu();
  r.press(kMenuStats);
  check(r, {text(&G::remindNewPlayer,
                 "You haven't solved any puzzle yet! \n Go back to your STATS page after "
                 "\nsolving at least one puzzle.",
                 0, -355, 14, kLabel)});
}

}  // namespace
