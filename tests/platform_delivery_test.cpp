// Who hears a touch or a tap, on a bare display and input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"

using namespace plat;

namespace {

// Gives the lower-case word the logs are compared with. The switch has no default, so a compiler
// can warn when a phase is added; the "?" is reached only by a value outside the four.
const char* name(Phase p) {
  switch (p) {
    case Phase::Began:
      return "began";
    case Phase::Moved:
      return "moved";
    case Phase::Ended:
      return "ended";
    case Phase::Cancelled:
      return "cancelled";
  }
  return "?";
}

// A display with input and a log of who heard what.
struct Stage {
  // Has to stay above input, which is built from it: members are initialised in the order they are
  // declared.
  Display display{320, 480, 320, 480};
  Input input{display};
  std::vector<std::string> log;

  // A listener that logs "who:phase" and answers `answer` for the phases given.
  TouchListener logger(const std::string& who, bool answer = false,
                       std::vector<Phase> answering = {Phase::Began, Phase::Moved, Phase::Ended,
                                                       Phase::Cancelled}) {
    // The lambda writes to the log of the Stage it was made from, so f.logger() fills f.log and
    // leaves the fixture's own log alone. That Stage must outlive the listener.
    return [this, who, answer, answering](const TouchEvent& e) {
      log.push_back(who + ":" + name(e.phase));
      // Phases not listed are logged too but answered false: with `true, {Phase::Began}` a moved
      // event is heard and passed on.
      for (Phase p : answering)
        if (p == e.phase) return answer;
      return false;
    };
  }
  TapListener tapLogger(const std::string& who, bool answer = false) {
    return [this, who, answer](const TapEvent&) {
      log.push_back(who + ":tap");
      return answer;
    };
  }
  // Begins and ends at one point, so the distance is 0 and the press also counts as a tap.
  void press(float x, float y) {
    input.touch(Phase::Began, x, y);
    input.touch(Phase::Ended, x, y);
  }
  using Log = std::vector<std::string>;
};

// Deriving from Stage lets the tests use display, input and log directly. Tests that loop over
// cases make a fresh Stage for each instead, so that no objects, listeners or log lines carry
// over.
struct Delivery : ::testing::Test, Stage {};

TEST_F(Delivery, TopmostFirstThenScreenWideAndTrueEndsIt) {
  struct Case {
    bool topAnswers, bottomAnswers, screenAnswers;
    Log heard;
  } cases[] = {
      {false, false, false, {"top:began", "bottom:began", "screen1:began", "screen2:began"}},
      {true, false, false, {"top:began"}},
      {false, true, false, {"top:began", "bottom:began"}},
      {false, false, true, {"top:began", "bottom:began", "screen1:began"}},
  };
  for (const Case& c : cases) {
    Stage f;
    Obj bottom = f.display.newRect(100, 100, 50, 50);
    Obj top = f.display.newRect(110, 110, 50, 50);
    bottom->setTouchListener(f.logger("bottom", c.bottomAnswers));
    top->setTouchListener(f.logger("top", c.topAnswers));
    f.input.addScreenTouchListener(f.logger("screen1", c.screenAnswers));
    f.input.addScreenTouchListener(f.logger("screen2"));
    // Both squares contain this point: bottom spans 75 to 125 and top 85 to 135 on each axis. So
    // an object missing from a log was cut off by an earlier true, not missed by the finger.
    f.input.touch(Phase::Began, 115, 115);
    EXPECT_EQ(f.log, c.heard);
  }
}

TEST_F(Delivery, TargetIsTheObjectAskedAndNullScreenWide) {
  Obj button = display.newRect(100, 100, 50, 50);
  std::vector<DisplayObject*> targets;
  // Answering false matters here: true would end the event before the screen-wide listener could
  // record its null target.
  button->setTouchListener([&](const TouchEvent& e) {
    targets.push_back(e.target);
    return false;
  });
  input.addScreenTouchListener([&](const TouchEvent& e) {
    targets.push_back(e.target);
    return false;
  });
  input.touch(Phase::Began, 100, 100);
  EXPECT_EQ(targets, (std::vector<DisplayObject*>{button.get(), nullptr}));
}

TEST_F(Delivery, EachEventIsHitTestedAtItsOwnPoint) {
  Obj a = display.newRect(50, 50, 40, 40);
  Obj b = display.newRect(200, 50, 40, 40);
  a->setTouchListener(logger("a"));
  b->setTouchListener(logger("b"));
  input.touch(Phase::Began, 50, 50);
  input.touch(Phase::Moved, 200, 50);
  // Falls between a (30 to 70) and b (180 to 220), so nobody hears the end. An object does not
  // hold on to a touch that began on it.
  input.touch(Phase::Ended, 120, 50);
  EXPECT_EQ(log, (Log{"a:began", "b:moved"}));
}

TEST_F(Delivery, ListenerAddedDuringDeliveryMissesThatEvent) {
  // "start game": on the end of its touch it switches the board on and takes the touch.
  Obj start = display.newRect(160, 240, 100, 40);
  start->setTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("start:") + name(e.phase));
    if (e.phase != Phase::Ended) return false;
    // Added while the ended event is still being delivered. The receivers are settled before the
    // first of them is called, so "board" first hears the next touch.
    input.addScreenTouchListener(logger("board"));
    return false;  // even without taking it, the new listener was not planned
  });
  input.touch(Phase::Began, 160, 240);
  input.touch(Phase::Ended, 160, 240);
  EXPECT_EQ(log, (Log{"start:began", "start:ended"}));
  log.clear();
  input.touch(Phase::Began, 10, 10);
  EXPECT_EQ(log, (Log{"board:began"}));
}

TEST_F(Delivery, ButtonThatRegistersTheBoardAndReturnsTrueGivesTheBoardNothingOfThatTouch) {
  // "resume": on its began it switches the board on and takes the touch.
  Obj resume = display.newRect(160, 240, 100, 40);
  resume->setTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("resume:") + name(e.phase));
    // The board is registered before the moved and ended events arrive and the button answers
    // false to both, yet the board hears neither. The true given on began holds for the rest of
    // the touch, also against listeners added during it.
    if (e.phase == Phase::Began) input.addScreenTouchListener(logger("board"));
    return e.phase == Phase::Began;
  });
  input.touch(Phase::Began, 160, 240);
  input.touch(Phase::Moved, 165, 240);
  input.touch(Phase::Ended, 165, 240);
  EXPECT_EQ(log, (Log{"resume:began", "resume:moved", "resume:ended"}));
}

TEST_F(Delivery, TrueOnBeganCutsTheTouchFromScreenWideListenersOnly) {
  Obj button = display.newRect(50, 50, 40, 40);
  Obj other = display.newRect(200, 50, 40, 40);
  // Answers true on began alone, so the silence of "screen" on moved and ended comes from the cut
  // and not from a new true each time.
  button->setTouchListener(logger("button", true, {Phase::Began}));
  other->setTouchListener(logger("other"));
  input.addScreenTouchListener(logger("screen"));
  input.touch(Phase::Began, 50, 50);
  input.touch(Phase::Moved, 200, 50);  // objects still hear it
  input.touch(Phase::Ended, 200, 50);
  EXPECT_EQ(log, (Log{"button:began", "other:moved", "other:ended"}));

  log.clear();  // the cut lasts one touch
  input.touch(Phase::Began, 200, 50);
  input.touch(Phase::Ended, 200, 50);
  EXPECT_EQ(log, (Log{"other:began", "screen:began", "other:ended", "screen:ended"}));
}

TEST_F(Delivery, TrueLaterInATouchOrFromAScreenListenerCutsNothing) {
  Obj button = display.newRect(50, 50, 40, 40);
  button->setTouchListener(logger("button", true, {Phase::Moved}));
  input.addScreenTouchListener(logger("first", true, {Phase::Began}));
  input.addScreenTouchListener(logger("second"));
  // Hits no object, so "first" gets it and its true keeps it from "second". That ends this one
  // event only: the ended event below reaches both. The button's true on moved likewise stops just
  // the moved event.
  input.touch(Phase::Began, 10, 10);
  input.touch(Phase::Moved, 50, 50);
  input.touch(Phase::Ended, 10, 10);
  EXPECT_EQ(log, (Log{"first:began", "button:moved", "first:ended", "second:ended"}));
}

TEST_F(Delivery, HiddenAndListenerlessObjectsDoNotBlock) {
  Obj under = display.newRect(100, 100, 60, 60);
  under->setTouchListener(logger("under"));
  Obj hidden = display.newRect(100, 100, 60, 60);
  // The listeners that must stay silent answer true, so if one were called by mistake, "under" and
  // "screen" would vanish from the log as well.
  hidden->setTouchListener(logger("hidden", true));
  hidden->setVisible(false);
  GroupObj hiddenGroup = display.newGroup();
  Obj inHiddenGroup = display.newRect(100, 100, 60, 60, hiddenGroup.get());
  inHiddenGroup->setTouchListener(logger("inHiddenGroup", true));
  // The rectangle inside keeps its own visible flag; being in a hidden group is enough to take it
  // out of delivery.
  hiddenGroup->setVisible(false);
  Obj bare = display.newRect(100, 100, 60, 60);  // an overlay with no listener
  Obj tapOnly = display.newRect(100, 100, 60, 60);
  tapOnly->setTapListener(tapLogger("tapOnly", true));
  input.addScreenTouchListener(logger("screen"));
  input.touch(Phase::Began, 100, 100);
  EXPECT_EQ(log, (Log{"under:began", "screen:began"}));
}

TEST_F(Delivery, ReceiverRemovedOrChangedDuringDeliveryIsSkipped) {
  Obj bottom = display.newRect(100, 100, 60, 60);
  Obj middle = display.newRect(100, 100, 60, 60);
  Obj top = display.newRect(100, 100, 60, 60);
  bottom->setTouchListener(logger("bottom"));
  middle->setTouchListener(logger("middle"));
  // Declared ahead of the listener that removes it. That listener captures it by reference and so
  // reads the id assigned further down, not this 0.
  ListenerId s2 = 0;
  top->setTouchListener([&](const TouchEvent& e) {
    log.push_back("top");
    // Without this return the moved event would replace middle's listener again, and "middle2"
    // would be skipped as a receiver changed during delivery.
    if (e.phase != Phase::Began) return false;
    display.remove(bottom);
    // The object stays but its listener is a new one. Neither the old nor the new one hears the
    // event under way; "middle2" starts with the next.
    middle->setTouchListener(logger("middle2"));
    return false;
  });
  input.addScreenTouchListener([&](const TouchEvent&) {
    log.push_back("s1");
    input.removeScreenTouchListener(s2);
    return false;
  });
  s2 = input.addScreenTouchListener(logger("s2"));
  input.touch(Phase::Began, 100, 100);
  EXPECT_EQ(log, (Log{"top", "s1"}));
  log.clear();
  input.touch(Phase::Moved, 100, 100);
  EXPECT_EQ(log, (Log{"top", "middle2:moved", "s1"}));
}

TEST_F(Delivery, TapSwapOnOverlappingImagesDoesNotSwitchBack) {
  // A sound toggle: two images at one place, one shown; a tap shows the other.
  Obj on = display.newRect(300, 20, 30, 30);
  Obj off = display.newRect(300, 20, 30, 30);
  off->setVisible(false);
  // A std::function, because the lambda has to call itself by name to arm the other image. Its
  // parameters are references to `on` and `off` themselves, which is why comparing addresses tells
  // which image was tapped.
  std::function<void(Obj&, Obj&)> arm = [&](Obj& shown, Obj& other) {
    shown->setTapListener([&](const TapEvent&) {
      log.push_back(&shown == &on ? "to off" : "to on");
      shown->setVisible(false);
      // The listener clears itself while it runs and then still uses `other` and `arm`, so
      // delivery has to keep the called function alive until it returns.
      shown->clearTapListener();
      other->setVisible(true);
      arm(other, shown);
      return true;
    });
  };
  arm(on, off);
  press(300, 20);
  EXPECT_EQ(log, (Log{"to off"}));
  EXPECT_FALSE(on->visible());
  EXPECT_TRUE(off->visible());
  // Now `off` is shown and lies above `on`. Its listener shows and arms `on` at the same spot
  // during the tap, and the tap must not go on to it and switch straight back.
  press(300, 20);
  EXPECT_EQ(log, (Log{"to off", "to on"}));
  EXPECT_TRUE(on->visible());
}

TEST_F(Delivery, SecondFingerIsIgnoredWhileOneIsDown) {
  input.addScreenTouchListener([&](const TouchEvent& e) {
    log.push_back(std::to_string(e.id) + ":" + name(e.phase));
    return false;
  });
  input.touch(Phase::Began, 10, 10, 1);
  input.touch(Phase::Began, 20, 20, 2);
  input.touch(Phase::Moved, 25, 20, 2);
  input.touch(Phase::Began, 30, 30, 0);  // the mouse too
  input.touch(Phase::Moved, 12, 10, 1);
  // The end of an ignored finger is ignored too and does not free the input. Only the end of
  // finger 1 does, after which finger 2 may begin.
  input.touch(Phase::Ended, 25, 20, 2);
  input.touch(Phase::Ended, 12, 10, 1);
  input.touch(Phase::Began, 20, 20, 2);  // free again
  EXPECT_EQ(log, (Log{"1:began", "1:moved", "1:ended", "2:began"}));
}

TEST_F(Delivery, TouchBegunOutsideTheContentAreaIsDroppedWhole) {
  // Covers the whole 320 by 480 area, so the moved and ended events at x 5 would hit it. Their
  // silence comes from where the touch began.
  Obj target = display.newRect(160, 240, 320, 480);
  target->setTouchListener(logger("obj"));
  target->setTapListener(tapLogger("obj"));
  input.addScreenTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("screen:") + name(e.phase) + "@" + std::to_string(int(e.x)));
    return false;
  });
  input.touch(Phase::Began, -3, 100);
  input.touch(Phase::Moved, 5, 100);
  input.touch(Phase::Ended, 5, 100);
  input.touch(Phase::Began, 160, 481);
  input.touch(Phase::Ended, 160, 481);
  EXPECT_TRUE(log.empty());

  // Begun inside, the touch is followed out with its own coordinates.
  input.touch(Phase::Began, 315, 100);
  // Beyond the object's right edge at 320, so only the screen-wide listener follows. The release
  // is 25 from the start, too far for a tap.
  input.touch(Phase::Moved, 340, 100);
  input.touch(Phase::Ended, 340, 100);
  EXPECT_EQ(log, (Log{"obj:began", "screen:began@315", "screen:moved@340", "screen:ended@340"}));
}

// A tap needs an ended touch released within 10 of where it began, measured in a straight line.
// Offset 6, 8 gives the root of 100, exactly 10, and counts; 8, 7 gives about 10.6 and does not,
// although each axis alone stays under 10.
TEST_F(Delivery, TapRule) {
  struct Case {
    float dx, dy;
    Phase end;
    bool tap;
  } cases[] = {
      {0, 0, Phase::Ended, true},      {6, 8, Phase::Ended, true},  // exactly 10 away
      {8, 7, Phase::Ended, false},     {-10, 0, Phase::Ended, true},
      {0, 10.5f, Phase::Ended, false}, {0, 0, Phase::Cancelled, false},
  };
  for (const Case& c : cases) {
    Stage f;
    // Spans 60 to 260 across and 140 to 340 down, so every release lands on it and a missing tap
    // is due to the rule. It has no touch listener, hence no phases of its own in the log.
    Obj big = f.display.newRect(160, 240, 200, 200);
    big->setTapListener([&](const TapEvent& e) {
      f.log.push_back("tap@" + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
      return false;
    });
    f.input.addScreenTouchListener(f.logger("screen", true));  // the answer does not matter
    f.input.touch(Phase::Began, 150, 230);
    f.input.touch(Phase::Moved, 200, 230);  // wandering on the way does not matter
    f.input.touch(c.end, 150 + c.dx, 230 + c.dy);
    Log want{"screen:began", "screen:moved", std::string("screen:") + name(c.end)};
    // The tap comes after the ended event has gone out and carries the point of release: offset
    // -10, 0 gives "tap@140,230".
    if (c.tap)
      want.push_back("tap@" + std::to_string(int(150 + c.dx)) + "," +
                     std::to_string(int(230 + c.dy)));
    EXPECT_EQ(f.log, want) << c.dx << "," << c.dy;
  }
}

TEST_F(Delivery, TapGoesToTapListenersTopmostFirstAndTrueEndsIt) {
  Obj bottom = display.newRect(100, 100, 60, 60);
  Obj middle = display.newRect(100, 100, 60, 60);
  Obj top = display.newRect(100, 100, 60, 60);
  bottom->setTapListener(tapLogger("bottom"));
  middle->setTapListener(tapLogger("middle", true));
  top->setTapListener(tapLogger("top"));
  // Taking the touch with true does not take the tap: top still hears its tap, answers false and
  // passes it to middle, whose true keeps it from bottom.
  top->setTouchListener(logger("top", true));
  press(100, 100);
  EXPECT_EQ(log, (Log{"top:began", "top:ended", "top:tap", "middle:tap"}));
}

TEST_F(Delivery, BlockedInputDeliversNothingAndCancelsTheTouchInProgress) {
  Obj button = display.newRect(100, 100, 60, 60);
  button->setTouchListener([&](const TouchEvent& e) {
    log.push_back(std::string("button:") + name(e.phase));
    // Takes effect in the middle of a delivery: "screen" misses this very began although the
    // button answers false. The touch is dropped without a cancelled event, and its end brings
    // neither "ended" nor a tap.
    if (e.phase == Phase::Began) input.setBlocked(true);  // opens a pop-up
    return false;
  });
  button->setTapListener(tapLogger("button"));
  input.addScreenTouchListener(logger("screen"));
  input.touch(Phase::Began, 100, 100);
  input.touch(Phase::Ended, 100, 100);
  press(10, 10);
  EXPECT_EQ(log, (Log{"button:began"}));

  input.setBlocked(false);
  log.clear();
  input.touch(Phase::Ended, 100, 100);  // the old touch stays over
  // Accepted at once, so the touch dropped by the block no longer counts as a finger that is down.
  input.touch(Phase::Began, 10, 10);
  EXPECT_EQ(log, (Log{"screen:began"}));
}

}  // namespace
