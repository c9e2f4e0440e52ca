// The random-input test's checks are not vacuous: sabotage the game in the
// way each check guards against, and the world reports it at the next event.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/input/input.h"
#include "game/scene/layout.h"
#include "game/screens/screens.h"
#include "support/chaos_world.h"

namespace {

using chaos::Event;

Event touch(Event::Op op, std::pair<float, float> at) {
  Event e;
  e.op = op;
  e.x = at.first;
  e.y = at.second;
  return e;
}

Event wait(std::int64_t ms) {
  Event e;
  e.op = Event::Op::Advance;
  e.ms = ms;
  return e;
}

struct ChecksTest : ::testing::Test {
  chaos::World w{chaos::kScreenSizes[0]};

  std::pair<float, float> at(const testsupport::Control& c) {
    return {w.g().centerX + c.dx, w.g().contentH + c.dy};
  }
  std::pair<float, float> cell(int n) {
    return {w.g().centerX + game::layout::cellDx(n), w.g().contentH + game::layout::cellDy(n)};
  }
  // Began and ended on a control; gives the first problem reported.
  std::string press(const testsupport::Control& c) {
    std::string p = w.apply(touch(Event::Op::Began, at(c)));
    if (p.empty()) p = w.apply(touch(Event::Op::Ended, at(c)));
    return p;
  }
  void start() {
    ASSERT_EQ(w.apply(wait(1500)), "");
    ASSERT_EQ(press(testsupport::kLaunchClose), "");
  }
  void play() {
    start();
    ASSERT_EQ(press(testsupport::kStartGame), "");
    ASSERT_TRUE(w.inPlay());
  }
  // Swipes every target's segment, each evaluated when due; gives the first
  // problem reported.
  std::string solveAll() {
    for (int k = 1; k <= game::kTargets; ++k) {
      const auto& seg = game::segmentTable()[w.g().objIdx[k]].cells;
      for (std::size_t i = 0; i < seg.size(); ++i) {
        const std::string p =
            w.apply(touch(i == 0 ? Event::Op::Began : Event::Op::Moved, cell(seg[i])));
        if (!p.empty()) return p;
      }
      std::string p = w.apply(touch(Event::Op::Ended, cell(seg.back())));
      if (p.empty()) p = w.apply(wait(300));
      if (!p.empty()) return p;
    }
    return "";
  }
};

TEST_F(ChecksTest, TheBoardAnsweringUnderAScreenIsReported) {
  play();
  ASSERT_EQ(press(testsupport::kPause), "");
  game::setDispListener(w.g());  // the fault: the board's handler left on under the overlay
  EXPECT_EQ(w.apply(touch(Event::Op::Began, cell(8))),
            "the board's touch handler ran under the pause overlay");
}

TEST_F(ChecksTest, AControlAnsweringUnderAScreenDrawnAboveItIsReported) {
  start();
  ASSERT_EQ(press(testsupport::kMenuRules), "");
  game::menuHandlersOn(w.g(), false);  // the fault: the menu answers under the rules page
  EXPECT_EQ(press(testsupport::kMenuStats), "\"menu stats\" answered under the rules page");
}

TEST_F(ChecksTest, AnEvaluationUnderAScreenIsReported) {
  play();
  auto& g = w.g();
  const auto& seg = game::segmentTable()[g.objIdx[1]].cells;
  for (std::size_t i = 0; i < seg.size(); ++i)
    ASSERT_EQ(w.apply(touch(i == 0 ? Event::Op::Began : Event::Op::Moved, cell(seg[i]))), "");
  ASSERT_EQ(w.apply(touch(Event::Op::Ended, cell(seg.back()))), "");
  ASSERT_EQ(press(testsupport::kPause), "");
  game::setDispListener(g);  // the fault: the evaluation finds the board's handler on
  const std::string p = w.apply(wait(300));
  EXPECT_EQ(p.rfind("a swipe was evaluated under a screen: ", 0), 0u) << p;
}

TEST_F(ChecksTest, TheSolvedCountChangingWithoutACompletionIsReported) {
  start();
  w.g().stores.solved.set(42);
  w.g().stores.solved.save();  // the fault: a count stored with no puzzle finished
  EXPECT_EQ(w.apply(wait(10)),
            "\"solved.txt\" changed from \"<missing>\" to \"42\" with no "
            "puzzle finished");
}

// The first puzzle is dealt while "solved.txt" (57) cannot be read; the
// game then forgets that its count never came, and stores 1 at the finish.
struct CountChecksTest : ChecksTest {
  std::string finishAfterAFailedRead(bool healed) {
    Event put;
    put.op = Event::Op::WriteFile;
    put.file = "solved.txt";
    put.text = "57";
    Event fail;
    fail.op = Event::Op::FailStep;
    fail.step = int(plat::FileStep::Read);
    Event heal;
    heal.op = Event::Op::HealFiles;
    EXPECT_EQ(w.apply(put), "");
    EXPECT_EQ(w.apply(fail), "");
    play();
    if (healed) {
      EXPECT_EQ(w.apply(heal), "");
    }
    w.g().savedBestSolvedAbsent = false;  // the fault
    return solveAll();
  }
};

TEST_F(CountChecksTest, StoringACountThatCouldNotBeReadIsReported) {
  EXPECT_EQ(finishAfterAFailedRead(false),
            "\"solved.txt\" changed from \"57\" to \"1\" at a completion that could not read it");
}

TEST_F(CountChecksTest, StoringACountNotRaisedFromTheFileIsReported) {
  EXPECT_EQ(finishAfterAFailedRead(true),
            "\"solved.txt\" holds \"1\" after a completion; the count to raise was 57");
}

TEST_F(ChecksTest, TheSceneGroupLosingAnObjectIsReported) {
  start();
  w.g().p.display.remove(w.g().frameLines[3]);
  EXPECT_EQ(w.apply(wait(10)), "sceneGroup holds 20 objects");
}

}  // namespace
