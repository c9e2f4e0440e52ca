// The stats page: what it shows by what the record files hold, its lines,
// and that opening and closing it leaves nothing behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;
using Rec = std::optional<std::string>;

// Opens the stats page from record files a test has written and checks the view that comes up, its
// text, and what stays on the stage after closing. Each test runs in the same order: store()
// writes the records, toMenu() reaches the start menu, and pressing kMenuStats builds the page.
// shown() then turns the game's view objects into one word, joining several with "+", so two views
// open at once match no expected name.
std::string shown(game::Game& g) {
  std::string s;
  auto add = [&s](bool on, const char* what) {
    if (!on) return;
    if (!s.empty()) s += "+";
    s += what;
  };
  add(bool(g.remindNewPlayer), "reminder");
  add(bool(g.textField), "form");
  add(bool(g.checkUpdate), "leaderboard");
  return s.empty() ? "nothing" : s;
}

// A field without a value means its file is not written, while "" writes an empty file; the cases
// depend on that difference. The last member is the text shown() should return.
struct Stored {
  Rec solved, best, player;
  const char* shown;
};

// Called before toMenu() in these tests, so the records are in place by the time the menu and the
// stats page are built.
void store(ScreensHarness& t, const Stored& c) {
  if (c.solved) t.writeRecord("solved.txt", *c.solved);
  if (c.best) t.writeRecord("time_solved.txt", *c.best);
  if (c.player) t.writeRecord("player.txt", *c.player);
}

TEST(StatsPage, ShowsByWhatTheRecordsHold) {
  const Rec none;
  // Each row reads solved, best, player, expected view. An empty player file still counts as a
  // name: "3", "0" and "" give the leaderboard, whereas no player file at all gives the form.
  const Stored cases[] = {
      // no solved puzzle, however it reads: the reminder alone
      {none, "83456", "Ann", "reminder"},
      {none, none, none, "reminder"},
      {"", "83456", none, "reminder"},
      {"0", "83456", "Ann", "reminder"},
      {"abc", "83456", none, "reminder"},
      {"0", none, none, "reminder"},
      {"-3", "83456", "Ann", "reminder"},
      // a count without a best time: nothing more
      {"3", none, none, "nothing"},
      {"3", none, "Ann", "nothing"},
      {"3", "-100", "Ann", "nothing"},  // a negative best is none: never shown
      // a count and a best time (0 included): by the name
      {"3", "83456", none, "form"},
      {"3", "", none, "form"},
      {"1", "abc", none, "form"},
      {"3", "83456", "Ann", "leaderboard"},
      {"3\n", "0", "", "leaderboard"},
      {"3", "x", "Ann", "leaderboard"},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.solved.value_or("(none)") + " / " + c.best.value_or("(none)") + " / " +
                 c.player.value_or("(none)"));
    // A new harness for each row, so no view object of an earlier row can count in shown().
    ScreensHarness t;
    store(t, c);
    t.toMenu();
    t.press(kMenuStats);
    // shown() returns a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(shown(t.game()), c.shown);
    EXPECT_EQ(t.handlerSets(), "-");
    // Stops the test here if the button is missing, as the next line reaches through it.
    ASSERT_TRUE(t.game().closeStats);
    EXPECT_TRUE(t.game().closeStats->hasTouchListener());
  }
}

TEST(StatsPage, TheLeaderboardViewsLines) {
  struct Case {
    Rec best, player;
    const char *bestLine, *greeting;
  };
  // The best time is in milliseconds: 83456 is 1 minute and 23456 ms, shown as 23.45 with the last
  // digit cut, not rounded. 3723990 is 1 hour, 2 minutes and 3990 ms. Text that is no number shows
  // as zero.
  const Case cases[] = {
      {"83456", "Ann", "Your best:     0:h  1:min   23.45s", "Hi   Ann!"},
      {"61050", "Ann", "Your best:     0:h  1:min   1.5s", "Hi   Ann!"},
      {"abc", "Kevin~", "Your best:     0:h  0:min   0.0s", "Hi   Kevin~!"},
      {"3723990", "", "Your best:     1:h  2:min   3.99s", "Hi   !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bestLine);
    ScreensHarness t;
    // The expected view is left empty because this test asks for the leaderboard itself below; "7"
    // comes back in the solved line.
    store(t, {"7", c.best, c.player, ""});
    t.toMenu();
    t.press(kMenuStats);
    game::Game& g = t.game();
    // The lines below reach through objects of the leaderboard view, so any other view has to end
    // the test first.
    ASSERT_EQ(shown(g), "leaderboard");
    EXPECT_EQ(g.yourCurBest2->text(), c.bestLine);
    EXPECT_EQ(g.yourCurBest2->align(), "left");
    EXPECT_EQ(g.solvedCurPuzzle2->text(), "Solved puzzle(s):     7");
    EXPECT_EQ(g.welcomePlayer2->text(), c.greeting);
    EXPECT_EQ(g.checkUpdateText->text(), "leaderboard");
    EXPECT_EQ(g.checkRanking->text(),
              "Tap \"leaderboard\" below to check and update \nyour overall ranking against "
              "other player. \nInternet connection is required.  ");
    for (const auto* o : {&g.yourCurBest2, &g.solvedCurPuzzle2, &g.welcomePlayer2})
      EXPECT_TRUE((*o)->visible());
  }
}

TEST(StatsPage, TheRegistrationFormWaitsForAName) {
  ScreensHarness t;
  store(t, {"2", "5000", std::nullopt, ""});
  t.toMenu();
  t.press(kMenuStats);
  game::Game& g = t.game();
  ASSERT_EQ(shown(g), "form");
  EXPECT_EQ(g.textField->x(), t.centerX());
  // Measured up from the bottom of the content area, so the expected place moves with the height
  // of the screen.
  EXPECT_EQ(g.textField->y(), t.contentH() - 340);
  EXPECT_EQ(g.textField->width(), 180);
  EXPECT_EQ(g.textField->height(), 40);
  EXPECT_EQ(g.aboveTextField->text(), "type your name or alias below: ");
  for (const auto* o : {&g.submitBtn, &g.submitBtnText, &g.blankPageNote})
    EXPECT_FALSE((*o)->visible());
  // Hidden, "submit" takes no tap.
  t.press(kSubmit);
  EXPECT_TRUE(t.h.webPopupCalls().empty());
}

// Every object of the page goes with "close", and the start menu gets back
// the rules handler it had.
TEST(StatsPage, OpeningAndClosingItManyTimesLeavesNothingBehind) {
  const Stored views[] = {{std::nullopt, std::nullopt, std::nullopt, "reminder"},
                          {"2", "5000", std::nullopt, "form"},
                          {"2", "5000", "Ann", "leaderboard"},
                          {"0", "5000", "Ann", "reminder"}};
  // The menu is reached in two ways: straight from the start, or by starting a game, pressing
  // refresh and answering yes. The rules button behaves differently after each, which the end of
  // the loop checks.
  for (bool afterYes : {false, true}) {
    for (const Stored& v : views) {
      SCOPED_TRACE(std::string(v.shown) + (afterYes ? " after yes" : ""));
      ScreensHarness t;
      store(t, v);
      t.toMenu();
      if (afterYes) {
        t.press(kStartGame);
        t.press(kRefresh);
        t.press(kYes);
      }
      // Counted with the menu already up, so only what the stats page adds and fails to remove can
      // change the number.
      const std::size_t before = t.h.stage().size();
      // Repeated so that a single object left by each round would show as a difference of 25.
      for (int i = 0; i < 25; ++i) {
        t.press(kMenuStats);
        ASSERT_EQ(shown(t.game()), v.shown);
        // The form is the one view here with a text field to submit. The conversion to std::string
        // makes this compare characters rather than addresses.
        if (v.shown == std::string("form")) t.h.textFieldSubmit(t.game().textField);
        t.press(kStatsClose);
      }
      EXPECT_EQ(t.h.stage().size(), before);
      EXPECT_EQ(t.screens(), "menu");
      EXPECT_EQ(t.handlerSets(), "menu");
      EXPECT_FALSE(t.game().playerNameNil);
      // Pressed last, since it opens another screen and would upset the counts above. Exactly one
      // of the two flags may be set: fromStartRule for the plain start, fromYesListener after yes.
      t.press(kMenuRules);
      EXPECT_EQ(t.game().fromStartRule, !afterYes);
      EXPECT_EQ(t.game().fromYesListener, afterYes);
    }
  }
}

}  // namespace
