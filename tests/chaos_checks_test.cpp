// The random-input test's checks are not vacuous: sabotage the game in the
// way each check guards against, and the world reports it at the next event.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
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
  // problem reported. beforeLast runs between the last swipe and its evaluation.
  std::string solveAll(const std::function<void()>& beforeLast = {}) {
    for (int k = 1; k <= game::kTargets; ++k) {
      const auto& seg = game::segmentTable()[w.g().objIdx[k]].cells;
      for (std::size_t i = 0; i < seg.size(); ++i) {
        const std::string p =
            w.apply(touch(i == 0 ? Event::Op::Began : Event::Op::Moved, cell(seg[i])));
        if (!p.empty()) return p;
      }
      std::string p = w.apply(touch(Event::Op::Ended, cell(seg.back())));
      if (k == game::kTargets && beforeLast) beforeLast();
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

// The fault: a completion that leaves "solved.txt" as no finish can: a count
// not raised from the stored one, nothing stored where the save can go
// through, or a change where the read or the save fails. A timer armed after
// the last swipe stores a count of its own right after the evaluation, in the
// same event, so the world sees it as the completion's; the world judges from
// what it did to the files alone.
struct CountCase {
  const char* name;
  bool readsFail;         // reads fail from before the deal through the finish
  const char* rewritten;  // what "solved.txt" gets after the deal, or null
  // A write step that fails from after the deal; the faulty save gets past it.
  std::optional<plat::FileStep> failing;
  std::int64_t stored;  // what the faulty completion stores
  const char* reported;
};

// The name stands for the case wherever gtest prints it (the test list, and
// the ctest names made from it): the case's bytes hold addresses.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

constexpr CountCase kCountCases[] = {
    {"OneOverUnreadable57", true, nullptr, std::nullopt, 1,
     "\"solved.txt\" changed from \"57\" to \"1\" at a completion that could not read it"},
    {"OneOver57ReadableAgain", false, nullptr, std::nullopt, 1,
     "\"solved.txt\" holds \"1\" after a completion; the count to raise was 57"},
    {"DealtCountOverAnotherCopys10", false, "10", std::nullopt, 58,
     "\"solved.txt\" holds \"58\" after a completion; the count to raise was 10"},
    // The old count put back: on a folder that reads and writes, a finish
    // that stores nothing is as wrong as one that stores a wrong count.
    {"NothingStoredOver57", false, nullptr, std::nullopt, 57,
     "a completion stored nothing: \"solved.txt\" still holds \"57\"; the count to raise was 57"},
    // A save that fails before its rename leaves the file as it was.
    {"RaisedPastAFailingWrite", false, nullptr, plat::FileStep::Write, 58,
     "\"solved.txt\" changed from \"57\" to \"58\" at a completion whose save failed"},
};

struct CountChecksTest : ChecksTest, ::testing::WithParamInterface<CountCase> {};

TEST_P(CountChecksTest, ACompletionLeavingTheWrongCountIsReported) {
  const CountCase& c = GetParam();
  Event put;
  put.op = Event::Op::WriteFile;
  put.file = "solved.txt";
  put.text = "57";
  Event fail;
  fail.op = Event::Op::FailStep;
  fail.step = int(plat::FileStep::Read);
  Event heal;
  heal.op = Event::Op::HealFiles;
  ASSERT_EQ(w.apply(put), "");
  ASSERT_EQ(w.apply(fail), "");
  play();
  if (!c.readsFail) {
    ASSERT_EQ(w.apply(heal), "");
  }
  if (c.rewritten) {
    put.text = c.rewritten;
    ASSERT_EQ(w.apply(put), "");
  }
  if (c.failing) {
    fail.step = int(*c.failing);
    ASSERT_EQ(w.apply(fail), "");
  }
  EXPECT_EQ(solveAll([&] {
              w.g().p.timers.after(300, [&] {
                plat::Documents& docs = w.p().documents;
                if (c.failing) docs.failAt(*c.failing, false);
                w.g().stores.solved.set(c.stored);
                w.g().stores.solved.save();
                if (c.failing) docs.failAt(*c.failing);
              });
            }),
            c.reported);
}

INSTANTIATE_TEST_SUITE_P(Faults, CountChecksTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChecksTest, TheSceneGroupLosingAnObjectIsReported) {
  start();
  w.g().p.display.remove(w.g().frameLines[3]);
  EXPECT_EQ(w.apply(wait(10)), "sceneGroup holds 20 objects");
}

}  // namespace
