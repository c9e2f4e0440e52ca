// The end of a touch and the handler's registration: a release on a cell
// hands the selection on 300 ms later with the tick, a release anywhere else
// drops it in silence, and the digit slots are emptied either way.
#include <gtest/gtest.h>

#include "support/input_board.h"

namespace {

using input_test::allBut;
using input_test::Board;
using Cells = std::vector<int>;

void fillDigitSlots(Board& b) {
  for (int i = 1; i <= 7; ++i) b.g.n[i] = i;
}

bool digitSlotsEmpty(const Board& b) {
  for (int i = 1; i <= 7; ++i)
    if (b.g.n[i] != 0) return false;
  return true;
}

TEST(InputTouchEnd, ReleaseOnACellSchedulesOneEvaluationAndKeepsTheSelection) {
  Board b;
  b.play("B1 M2 M3");
  fillDigitSlots(b);
  const auto released = b.h.now();
  b.play("E3");

  EXPECT_EQ(b.h.platform().timers.liveCount(), 1u);
  EXPECT_EQ(b.h.platform().timers.nextDue(), released + 300);
  EXPECT_EQ(b.selected(), (Cells{1, 2, 3}));
  EXPECT_EQ(b.startFlags(), (Cells{1}));
  EXPECT_EQ(b.cellsIn(game::kSelectedColor), (Cells{1, 2, 3}));
  EXPECT_TRUE(digitSlotsEmpty(b));

  b.h.advance(299);
  EXPECT_EQ(b.h.platform().timers.liveCount(), 1u);
  b.h.advance(1);
  EXPECT_EQ(b.h.platform().timers.liveCount(), 0u);
}

// Over a selected cell or not, with anything selected or nothing at all.
TEST(InputTouchEnd, EveryReleaseInABoxSchedulesAnEvaluation) {
  for (const char* stream : {"B7 E7", "B1 M2 E9", "Bo E20", "B1-2 M5 E36", "B1 M2 M3 Eo B5 E5"}) {
    Board b;
    b.play(stream);
    EXPECT_EQ(b.h.platform().timers.liveCount(), 1u) << stream;
    EXPECT_EQ(b.h.platform().timers.nextDue(), b.h.now() + 300) << stream;
  }
}

TEST(InputTouchEnd, TwoReleasesWithinTheDelayGiveTwoEvaluations) {
  Board b;
  auto& timers = b.h.platform().timers;
  b.play("B1 M2 E2");
  b.h.advance(120);
  b.play("B8 M9 E9");
  EXPECT_EQ(timers.liveCount(), 2u);
  b.h.advance(180);  // the first falls due
  EXPECT_EQ(timers.liveCount(), 1u);
  EXPECT_EQ(timers.nextDue(), b.h.now() + 120);
  b.h.advance(120);
  EXPECT_EQ(timers.liveCount(), 0u);
}

TEST(InputTouchEnd, ATouchBeginningWhileAReleaseWaitsJoinsItsSelection) {
  Board b;
  b.play("B1 M2 M3 E3");
  b.h.advance(200);
  b.play("B4 M5");
  EXPECT_EQ(b.selected(), (Cells{1, 2, 3, 4, 5}));
  EXPECT_EQ(b.startFlags(), (Cells{1, 4}));
  EXPECT_EQ(b.h.platform().timers.liveCount(), 1u);
}

// The evaluation reads the flags when it falls due, not at the release, and
// takes the waiting touch's start flag with everything else.
TEST(InputTouchEnd, TheEvaluationTakesWhatIsSelectedWhenItFallsDue) {
  Board b;
  b.play("B1 M2 M3 E3");
  b.h.advance(200);
  b.play("B4 M5");
  b.h.advance(100);
  EXPECT_TRUE(b.selected().empty());
  EXPECT_TRUE(b.startFlags().empty());
  EXPECT_EQ(b.cellsIn(game::kSelectedColor), Cells{});

  b.play("M6");  // the rest of that touch has nothing to grow from
  EXPECT_TRUE(b.selected().empty());
  b.play("E6");
  EXPECT_EQ(b.h.platform().timers.liveCount(), 1u);
}

// The evaluation is told which puzzle the release was on, so one that falls
// due after a new puzzle was built can tell its swipe is gone.
TEST(InputTouchEnd, TheEvaluationIsToldThePuzzleOfTheRelease) {
  for (bool rebuilt : {false, true}) {
    Board b;
    b.g.puzzleSerial = 7;
    b.play("B1 M2 E2");  // two digits that form no segment of this board
    if (rebuilt) ++b.g.puzzleSerial;
    b.h.advance(300);
    EXPECT_EQ(b.h.findText("invalid input!").size(), rebuilt ? 0u : 1u) << rebuilt;
    EXPECT_TRUE(b.startFlags().empty());
  }
}

TEST(InputTouchEnd, ReleaseOffTheCellsRepaintsAll36AndSchedulesNothing) {
  for (const char* stream : {"B1 M2 M3 M3-4 E3-4", "B1 M2 M3 Eo", "B1 M2 E2>", "Bo Eo"}) {
    Board b;
    b.paintEvaluated(allBut({}));
    fillDigitSlots(b);
    b.play(stream);
    EXPECT_EQ(b.cellsIn(game::kNormalColor), allBut({})) << stream;
    EXPECT_TRUE(b.selected().empty()) << stream;
    EXPECT_EQ(b.h.platform().timers.liveCount(), 0u) << stream;
    EXPECT_TRUE(digitSlotsEmpty(b)) << stream;
  }
}

// The tack when a swipe starts on a cell, the tick when it is released on
// one; nothing else of the swipe makes a sound.
TEST(InputTouchEnd, TackAtTheStartAndTickAtAReleaseOnACell) {
  using Sounds = std::vector<std::string>;
  struct Case {
    const char* stream;
    Sounds sounds;
  };
  for (const auto& [stream, sounds] : std::initializer_list<Case>{
           {"B7 E7", {"tack.mp3", "tick.mp3"}},
           {"B1 M2 M3 M3-4 M4 E4", {"tack.mp3", "tick.mp3"}},
           {"B1 M2 Eo", {"tack.mp3"}},
           {"B1 M2 E2-3", {"tack.mp3"}},
           {"Bo M5 E5", {"tick.mp3"}},
           {"B1> M1-2 Eo", {}},
           {"B1 E1 B2 E2", {"tack.mp3", "tick.mp3", "tack.mp3", "tick.mp3"}},
       }) {
    Board b;
    b.play(stream);
    EXPECT_EQ(b.h.soundFiles(), sounds) << stream;
  }
}

TEST(InputTouchEnd, ACancelledTouchChangesNothing) {
  Board b;
  b.play("B1 M2 M3");
  fillDigitSlots(b);
  b.h.clearSounds();
  b.play("C3");
  EXPECT_EQ(b.selected(), (Cells{1, 2, 3}));
  EXPECT_EQ(b.startFlags(), (Cells{1}));
  EXPECT_EQ(b.cellsIn(game::kSelectedColor), (Cells{1, 2, 3}));
  EXPECT_FALSE(digitSlotsEmpty(b));
  EXPECT_EQ(b.h.platform().timers.liveCount(), 0u);
  EXPECT_TRUE(b.h.soundFiles().empty());
}

TEST(InputRegistration, RegistersOnceAndRemovesSilently) {
  Board b;  // registered by the fixture, as a puzzle build does
  auto& input = b.h.platform().input;
  EXPECT_EQ(input.screenTouchListenerCount(), 1u);
  game::setDispListener(b.g);
  EXPECT_EQ(input.screenTouchListenerCount(), 1u);

  game::removeDispListener(b.g);
  game::removeDispListener(b.g);
  EXPECT_EQ(input.screenTouchListenerCount(), 0u);
  b.play("B1 M2 E2");
  EXPECT_TRUE(b.selected().empty());
  EXPECT_EQ(b.h.platform().timers.liveCount(), 0u);

  game::setDispListener(b.g);
  EXPECT_EQ(input.screenTouchListenerCount(), 1u);
  b.play("B1 M2");
  EXPECT_EQ(b.selected(), (Cells{1, 2}));
}

TEST(InputRegistration, SwitchingTheHandlerLeavesTheFlagsAlone) {
  Board b;
  b.play("B1 M2 M3 Eo B8 M9");
  game::removeDispListener(b.g);
  game::setDispListener(b.g);
  EXPECT_EQ(b.selected(), (Cells{8, 9}));
  EXPECT_EQ(b.startFlags(), (Cells{1, 8}));
}

// The board never ends an event's delivery, so a listener after it still
// hears the whole touch.
TEST(InputRegistration, TheHandlerPassesEveryEventOn) {
  Board b;
  int heard = 0;
  b.h.platform().input.addScreenTouchListener([&](const plat::TouchEvent&) {
    ++heard;
    return false;
  });
  b.play("B1 M2 M2-3 E2");
  EXPECT_EQ(heard, 4);
}

}  // namespace
