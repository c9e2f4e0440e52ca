// The watch that tests keep on a delivery: it sees each listener just before
// it runs, and only the ones that run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"

using namespace plat;

namespace {

TEST(ListenerWatch, SeesEachListenerThatRunsWithItsTargetAndPhase) {
  Display display{320, 480, 320, 480};
  Input input{display};
  std::vector<std::string> seen;
  Obj low = display.newRect(100, 100, 40, 40);
  Obj high = display.newRect(100, 100, 40, 40);
  Obj hidden = display.newRect(100, 100, 40, 40);
  std::vector<std::string> ran;
  low->setTouchListener([&](const TouchEvent&) {
    ran.push_back("low");
    return false;
  });
  high->setTouchListener([&](const TouchEvent& e) {
    ran.push_back("high");
    return e.phase == Phase::Moved;  // the move goes no further
  });
  hidden->setTouchListener([](const TouchEvent&) { return false; });
  hidden->setVisible(false);
  low->setTapListener([](const TapEvent&) { return false; });
  input.addScreenTouchListener([&](const TouchEvent&) {
    ran.push_back("screen");
    return false;
  });
  input.setListenerWatch([&](const DisplayObject* target, Phase phase, bool tap) {
    std::string who = target == high.get() ? "high" : target == low.get() ? "low" : "?";
    if (!target) who = "screen";
    const char* what = tap                     ? "tap"
                       : phase == Phase::Began ? "began"
                       : phase == Phase::Moved ? "moved"
                                               : "ended";
    seen.push_back(who + ":" + what);
  });

  input.touch(Phase::Began, 100, 100);
  input.touch(Phase::Moved, 101, 100);
  input.touch(Phase::Ended, 101, 100);

  EXPECT_EQ(seen, (std::vector<std::string>{"high:began", "low:began", "screen:began", "high:moved",
                                            "high:ended", "low:ended", "screen:ended", "low:tap"}));
  EXPECT_EQ(ran.size() + 1, seen.size());  // the tap listener runs too, unlogged in `ran`
}

}  // namespace
