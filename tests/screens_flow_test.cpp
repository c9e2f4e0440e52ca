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
  }
}

}  // namespace
