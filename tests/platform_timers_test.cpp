/*
 * Checks the timers against a clock that the test sets by hand. advanceTo moves the clock and then
 * runs what has fallen due, and during that run now gives each handler its nominal time instead of
 * the clock's. That is why one long jump can be compared with exact times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/timers.h"

using namespace plat;

namespace {

struct TimersTest : ::testing::Test {
  std::int64_t clock = 0;
  // Reads the clock member through this, so the clock is declared first.
  Timers timers{[this] { return clock; }};
  std::vector<std::string> log;

  void advanceTo(std::int64_t t) {
    clock = t;
    timers.runDue();
  }
  // The time is read when the note runs, not when it is made.
  std::function<void()> note(const std::string& who) {
    return [this, who] { log.push_back(who + "@" + std::to_string(timers.now())); };
  }
};

TEST_F(TimersTest, RepeatingTimerKeepsItsNominalRateAcrossJumps) {
  std::vector<std::int64_t> ticks;
  timers.every(11, [&] { ticks.push_back(timers.now()); });
  // 60000 / 11 is 5454 whole periods, the last ending at 59994.
  advanceTo(60000);  // one long jump: each tick still at its own time
  ASSERT_EQ(ticks.size(), 60000u / 11);
  for (std::size_t i = 0; i < ticks.size(); ++i) ASSERT_EQ(ticks[i], 11 * std::int64_t(i + 1));

  // Uneven frames do not make it drift.
  ticks.clear();
  // The steps vary from 16 to 22 ms, so a frame may hold one tick or two. The loop can stop short
  // of 120000, hence the extra call after it. The tick count must be 10909 - 5454 = 5455, with the
  // last at 119999.
  for (std::int64_t t = 60000; t <= 120000; t += 16 + t % 7) advanceTo(t);
  advanceTo(120000);
  EXPECT_EQ(ticks.size(), 120000u / 11 - 60000u / 11);
  EXPECT_EQ(ticks.back(), 120000 / 11 * 11);
}

TEST_F(TimersTest, OneShotFiresOnceAtItsTime) {
  Timer t = timers.after(300, note("once"));
  advanceTo(299);
  EXPECT_TRUE(log.empty());
  advanceTo(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"once@300"}));
  EXPECT_FALSE(Timers::alive(t));
  EXPECT_EQ(timers.liveCount(), 0u);
}

// Pausing at 700 leaves 300 of the 1000, so after a resume at 5000 the next tick is at 5300, and
// the full period applies again from there to 6300.
TEST_F(TimersTest, PauseKeepsTheTimeLeftAndResumeRestartsFromNow) {
  Timer t = timers.every(1000, note("tick"));
  advanceTo(700);
  timers.pause(t);
  EXPECT_TRUE(Timers::paused(t));
  timers.pause(t);  // twice is once
  advanceTo(5000);
  EXPECT_TRUE(log.empty());
  timers.resume(t);
  advanceTo(5299);
  EXPECT_TRUE(log.empty());
  advanceTo(6300);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@5300", "tick@6300"}));
}

// Neither resume nor pause may revive a cancelled timer, whether it was running or paused when it
// was cancelled.
TEST_F(TimersTest, CancelIsFinal) {
  Timer t = timers.every(100, note("tick"));
  advanceTo(150);
  timers.cancel(t);
  timers.resume(t);
  timers.pause(t);
  timers.resume(t);
  advanceTo(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@100"}));
  EXPECT_FALSE(Timers::alive(t));
  EXPECT_FALSE(Timers::paused(t));

  Timer p = timers.every(100, note("paused"));
  timers.pause(p);
  timers.cancel(p);
  timers.resume(p);
  advanceTo(2000);
  EXPECT_EQ(log.size(), 1u);
  timers.cancel(Timer{});  // empty handles are no timer
}

// At 6 all three are due. The order is that of creation, not of the latest rescheduling, or once6,
// set first for that time, would come before the two repeating ones.
TEST_F(TimersTest, TiesFireInCreationOrder) {
  timers.every(3, note("every3"));
  timers.every(2, note("every2"));
  timers.after(6, note("once6"));
  advanceTo(6);
  EXPECT_EQ(log, (std::vector<std::string>{"every2@2", "every3@3", "every2@4", "every3@6",
                                           "every2@6", "once6@6"}));
}

TEST_F(TimersTest, CatchUpRunsHandlersAtTheirNominalTimes) {
  // A timer made inside a handler is due from the handler's own time, and
  // one cancelled by an earlier handler of the same catch-up stays silent.
  Timer victim;
  // The handler runs at 100 although the clock already reads 1000, so the child is due at 150 and
  // comes before "last". The victim is captured by reference because its handle is assigned
  // further down.
  timers.after(100, [&] {
    note("first")();
    timers.after(50, note("child"));
    timers.cancel(victim);
  });
  victim = timers.after(120, note("victim"));
  timers.after(200, note("last"));
  advanceTo(1000);
  EXPECT_EQ(log, (std::vector<std::string>{"first@100", "child@150", "last@200"}));
  EXPECT_EQ(timers.now(), 1000);
}

// The next tick is set before the handler runs. Pausing at 10 therefore keeps the 10 ms left until
// 20, and resuming at 100 makes it due at 110.
TEST_F(TimersTest, HandlerMayCancelOrPauseItsOwnTimer) {
  Timer self;
  int n = 0;
  self = timers.every(10, [&] {
    if (++n == 3) timers.cancel(self);
  });
  Timer pausing;
  pausing = timers.every(10, [&] { timers.pause(pausing); });
  advanceTo(100);
  EXPECT_EQ(n, 3);
  timers.resume(pausing);  // the whole period is left: the next tick was already set
  EXPECT_EQ(timers.nextDue(), 110);
}

TEST_F(TimersTest, NextDueSkipsPausedAndDeadTimers) {
  EXPECT_EQ(timers.nextDue(), -1);
  Timer a = timers.after(50, [] {});
  Timer b = timers.after(80, [] {});
  EXPECT_EQ(timers.nextDue(), 50);
  timers.pause(a);
  EXPECT_EQ(timers.nextDue(), 80);
  timers.cancel(b);
  EXPECT_EQ(timers.nextDue(), -1);
  // A paused timer has no due time but still counts as live.
  EXPECT_EQ(timers.liveCount(), 1u);
}

}  // namespace
