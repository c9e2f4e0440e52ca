// The screens as one state machine: from launch, a route of controls, and
// which screens stand, which handler sets are live and what the route flags
// hold after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Not a control: solves every target of the board on screen.
constexpr Control kSolve{"solve", 0, 0};

struct Route {
  std::vector<Control> steps;  // after the splash
  std::string screens, sets;
  bool fromStartRule, fromYesListener;
};

std::string describe(const std::vector<Control>& steps) {
  std::string s;
  for (const Control& c : steps) s += std::string(s.empty() ? "" : ", ") + c.name;
  return s.empty() ? "(launch)" : s;
}

void run(ScreensHarness& t, const std::vector<Control>& steps) {
  t.passSplash();
  for (const Control& c : steps) {
    if (std::string(c.name) == kSolve.name)
      t.solveAll();
    else
      t.press(c);
    t.h.advance(1000);
  }
}

TEST(ScreensFlow, EveryRouteLeadsWhereItShould) {
  const auto C = kLaunchClose, S = kStartGame;
  const std::vector<Route> routes = {
      // launch pop-up and the first start menu
      {{}, "menu+launch", "-", false, false},
      {{C}, "menu", "menu", false, false},
      {{C, kMenuRules}, "menu+rules", "-", true, false},
      {{C, kMenuRules, kRulesClose}, "menu", "menu", true, false},
      {{C, kMenuStats}, "menu+stats", "-", false, false},
      {{C, kMenuStats, kStatsClose}, "menu", "menu", false, false},
      // the menu's rules handler after the stats page: still the standard one
      {{C, kMenuStats, kStatsClose, kMenuRules}, "menu+rules", "-", true, false},
      {{C, kMenuRate}, "menu", "menu", false, false},
      {{C, S}, "play", "board", false, false},
      {{C, kMenuRules, kRulesClose, S}, "play", "board", false, false},
      // pause overlay, and the rules page from play over it
      {{C, S, kPause}, "pause", "pause", false, false},
      {{C, S, kPause, kPauseRate}, "pause", "pause", false, false},
      {{C, S, kPause, kResume}, "play", "board", false, false},
      {{C, S, kRules}, "pause+rules", "-", false, false},
      {{C, S, kRules, kRulesClose}, "pause", "pause", false, false},
      {{C, S, kRules, kRulesClose, kResume}, "play", "board", false, false},
      // refresh dialog
      {{C, S, kRefresh}, "refresh", "-", false, false},
      {{C, S, kRefresh, kCancel}, "play", "board", false, false},
      {{C, S, kRefresh, kYes}, "menu", "menu", false, true},
      {{C, S, kRefresh, kYes, kMenuRules}, "menu+rules", "-", false, true},
      {{C, S, kRefresh, kYes, kMenuRules, kRulesClose}, "menu", "menu", false, true},
      {{C, S, kRefresh, kYes, kMenuStats}, "menu+stats", "-", false, true},
      {{C, S, kRefresh, kYes, kMenuStats, kStatsClose}, "menu", "menu", false, true},
      {{C, S, kRefresh, kYes, kMenuStats, kStatsClose, kMenuRules}, "menu+rules", "-", false, true},
      {{C, S, kRefresh, kYes, S}, "play", "board", false, false},
      {{C, S, kRefresh, kYes, kMenuRules, kRulesClose, S}, "play", "board", false, false},
      // result panel, "try again" and the finished board
      {{C, S, kSolve}, "result", "-", false, false},
      {{C, S, kSolve, kTryAgain}, "menu", "menu", false, false},
      {{C, S, kSolve, kTryAgain, kMenuRules}, "menu+rules", "-", true, false},
      {{C, S, kSolve, kTryAgain, S}, "play", "board", false, false},
      {{C, S, kSolve, kResultClose}, "finished", "refresh", false, false},
      {{C, S, kSolve, kResultClose, kRefresh}, "menu", "menu", false, true},
      {{C, S, kSolve, kResultClose, kRefresh, kMenuRules}, "menu+rules", "-", false, true},
      {{C, S, kSolve, kResultClose, kRefresh, S}, "play", "board", false, false},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(describe(r.steps));
    ScreensHarness t;
    run(t, r.steps);
    EXPECT_EQ(t.screens(), r.screens);
    EXPECT_EQ(t.handlerSets(), r.sets);
    EXPECT_EQ(t.game().fromStartRule, r.fromStartRule);
    EXPECT_EQ(t.game().fromYesListener, r.fromYesListener);

    // The sound toggle answers under every screen, and changes nothing else.
    t.tapToggle();
    EXPECT_EQ(t.game().vol, 0);
    EXPECT_EQ(t.h.masterVolume(), 0);
    EXPECT_EQ(t.screens(), r.screens);
    EXPECT_EQ(t.handlerSets(), r.sets);
  }
}

struct Ticks {
  std::vector<Control> before;
  Control control;
  int ticks;
};

// One touch, two ticks where one handler runs another with the same touch.
TEST(ScreensFlow, TicksPerTouch) {
  const auto C = kLaunchClose, S = kStartGame;
  const std::vector<Ticks> cases = {
      {{}, C, 1},
      {{C}, S, 1},
      {{C}, kMenuRules, 2},
      {{C}, kMenuStats, 1},
      {{C}, kMenuRate, 1},
      {{C, kMenuRules}, kRulesClose, 1},
      {{C, kMenuStats}, kStatsClose, 1},
      {{C, S}, kPause, 1},
      {{C, S, kPause}, kResume, 1},
      {{C, S, kPause}, kPauseRate, 1},
      {{C, S}, kRules, 2},
      {{C, S, kRules}, kRulesClose, 1},
      {{C, S}, kRefresh, 1},
      {{C, S, kRefresh}, kYes, 1},
      {{C, S, kRefresh}, kCancel, 1},
      {{C, S, kRefresh, kYes}, kMenuRules, 2},
      {{C, S, kSolve}, kTryAgain, 1},
      {{C, S, kSolve}, kResultClose, 1},
      {{C, S, kSolve, kResultClose}, kRefresh, 2},
  };
  for (const Ticks& c : cases) {
    SCOPED_TRACE(describe(c.before) + " -> " + c.control.name);
    ScreensHarness t;
    run(t, c.before);
    t.h.clearSounds();
    t.press(c.control);
    t.h.advance(1000);
    EXPECT_EQ(t.ticks(), c.ticks);
  }
}

}  // namespace
