// The game clock: the texts its ticks write, pause and resume, and the
// finishing time completion stores.
#include <gtest/gtest.h>

#include <string>

#include "game/scene/scene.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;

// Fixture that starts a game clock in SetUp and drives it by moving the harness's time forward.
// Tests name moments as milliseconds of running time, and played remembers how far the clock has
// run. Time spent between pauseClock and resumeClock is left out of played, so a moment means the
// same with or without pauses before it.
class SceneClock : public ::testing::Test {
 protected:
  void SetUp() override {
    t.passSplash();
    game::startTimer(g());
  }
  game::Game& g() { return t.game(); }
  std::string mili() { return g().dispMili->text(); }
  std::string sec() { return g().dispSec->text(); }
  std::string min() { return g().dispMin->text(); }
  // Advances to ms after startTimer, counting only running time.
  void runTo(std::int64_t ms) {
    // Advances by the difference from the last call, so the moments a test passes must not go
    // down.
    t.h.advance(ms - played);
    played = ms;
  }
  void pausedFor(std::int64_t ms) {
    // played stays as it is here, so the next runTo still aims at running time and not at time
    // passed.
    game::pauseClock(g());
    t.h.advance(ms);
    game::resumeClock(g());
  }

  GameHarness t;
  std::int64_t played = 0;
};

TEST_F(SceneClock, StartsAtZeroUnderTheTargetBox) {
  const float cx = t.centerX(), h = t.contentH();
  struct Text {
    // A reference to the game's own handle, so the ASSERT below can catch a text that was not
    // made.
    const game::Obj& obj;
    const char* text;
    float x;
    const char* align;
    plat::Color fill;
  };
  const plat::Color number{0.15f, 0.25f, 0.85f, 1};
  const Text texts[] = {
      {g().dispTime, "time: ", cx - 45, "", {0.15f, 0.15f, 0.85f, 1}},
      {g().dispMin, "0:", cx - 10, "right", number},
      {g().dispSec, "0.", cx + 18, "right", number},
      {g().dispMili, "0", cx + 40, "right", number},
  };
  for (const auto& x : texts) {
    ASSERT_TRUE(x.obj);
    EXPECT_EQ(x.obj->text(), x.text);
    EXPECT_EQ(x.obj->x(), x.x) << x.text;
    EXPECT_EQ(x.obj->y(), h - 42) << x.text;
    EXPECT_EQ(x.obj->align(), x.align) << x.text;
    EXPECT_EQ(x.obj->fill(), x.fill) << x.text;
    EXPECT_EQ(x.obj->fontSize(), 18) << x.text;
  }
}

TEST_F(SceneClock, HundredthsRunEvenOnceThenOddForEver) {
  // The hundredths tick every 11 ms and add 2. On showing 100 or 99 the counter is set to -1, so
  // the next tick gives 1: the first round runs 2, 4 ... 100, and later ones 1, 3 ... 99, 50 ticks
  // a round.
  struct Step {
    int ticks;
    const char* shown;
    int counter;
  };
  const Step steps[] = {
      {1, "2", 2},  {2, "4", 4},    {49, "98", 98},  {50, "100", -1}, {51, "1", 1},
      {52, "3", 3}, {99, "97", 97}, {100, "99", -1}, {101, "1", 1},   {150, "99", -1},
  };
  for (const auto& s : steps) {
    runTo(11 * s.ticks);
    EXPECT_EQ(mili(), s.shown) << "tick " << s.ticks;
    EXPECT_EQ(g().countMili, s.counter) << "tick " << s.ticks;
  }
}

TEST_F(SceneClock, SecondsWrapBeforeTheMinuteSteps) {
  // The seconds step every 995 ms, not every 1000, so they pull slowly ahead of the 60000 ms
  // minute timer.
  runTo(994);
  EXPECT_EQ(sec(), "0.");
  runTo(995);
  EXPECT_EQ(sec(), "1.");
  runTo(59 * 995);
  EXPECT_EQ(sec(), "59.");
  // As with the hundredths, the counter drops to -1 once the last value is shown, so the next tick
  // brings the text back to 0.
  EXPECT_EQ(g().countSec, -1);
  runTo(60 * 995);  // 59.7 s: the seconds are back at 0 while the minute has not come
  EXPECT_EQ(sec(), "0.");
  EXPECT_EQ(min(), "0:");
  runTo(60000);
  EXPECT_EQ(min(), "1:");
  EXPECT_EQ(sec(), "0.");
  runTo(600000);  // the tenth minute step comes 3 s behind the seconds
  EXPECT_EQ(min(), "10:");
  EXPECT_EQ(sec(), "3.");
}

TEST_F(SceneClock, AnHourShowsSixtyMinutes) {
  runTo(3600000);
  EXPECT_EQ(min(), "60:");
  runTo(3660000);
  EXPECT_EQ(min(), "61:");
}

TEST_F(SceneClock, PauseKeepsTheTextsAndResumeGoesOn) {
  runTo(5000);  // 5 seconds ticks; the sixth is due at 5970
  const std::string m = mili(), s = sec();
  EXPECT_EQ(s, "5.");
  game::pauseClock(g());
  t.h.advance(120000);
  EXPECT_EQ(mili(), m);
  EXPECT_EQ(sec(), s);
  EXPECT_EQ(min(), "0:");
  game::resumeClock(g());
  // The sixth tick was 970 ms away when the pause began. 969 ms after resuming it has not come and
  // one more brings it, so a pause keeps the rest of the interval instead of starting it anew.
  t.h.advance(969);
  EXPECT_EQ(sec(), "5.");
  t.h.advance(1);
  EXPECT_EQ(sec(), "6.");
}

// The finishing time counts the seconds' ticks and the hundredths last shown:
// never below zero, never a minute out, whatever the wraps and pauses.
TEST_F(SceneClock, FinishingTimeAtMomentsAcrossTheWraps) {
  struct Moment {
    std::int64_t playedMs;
    std::int64_t pauseBeforeMs;
    std::int64_t finishing;
    const char* why;
  };
  // The result is 1000 per seconds tick plus 10 per hundredth shown. At 58800 ms there were 59
  // seconds ticks and 5345 hundredths ticks, the last showing 89, which gives 59000 + 890 = 59890.
  const Moment moments[] = {
      {560, 0, 1000, "hundredths just showed 100 and hold -1"},
      {58800, 7000, 59890, "seconds just showed 59. and hold -1"},
      {59800, 3000, 60710, "seconds back at 0. before the minute steps"},
      {60500, 45000, 60990, "after the minute; hundredths showed 99 and hold -1"},
      {119000, 1000, 119350, "second minute, seconds near their wrap"},
  };
  // The moments run on one clock in rising order, so the pauses add up along the way and still
  // must not show in the result.
  for (const auto& m : moments) {
    if (m.pauseBeforeMs) pausedFor(m.pauseBeforeMs);
    runTo(m.playedMs);
    EXPECT_EQ(game::finishingTime(g()), m.finishing) << m.why;
    EXPECT_GE(game::finishingTime(g()), m.playedMs) << m.why;
    // A 995 ms tick counted as 1000 gains about half a percent, and the hundredths add at most
    // 1000, which this bound leaves room for.
    EXPECT_LE(game::finishingTime(g()), m.playedMs + m.playedMs / 100 + 1000) << m.why;
  }
}

TEST_F(SceneClock, ANewClockReleasesTheOldOnesTimers) {
  runTo(3000);
  game::pauseClock(g());  // abandoned, as "yes" in the refresh dialog leaves it
  // Copies of the handles, because the game's fields are expected to hold the new clock's timers
  // after startTimer.
  const plat::Timer oldMil = g().timerMil, oldSec = g().timerSec, oldMin = g().timerMin;
  game::startTimer(g());
  EXPECT_FALSE(plat::Timers::alive(oldMil));
  EXPECT_FALSE(plat::Timers::alive(oldSec));
  EXPECT_FALSE(plat::Timers::alive(oldMin));
  EXPECT_EQ(sec(), "0.");
  EXPECT_EQ(game::finishingTime(g()), 0);
  // Advances directly, since played still counts the abandoned clock's 3000 ms.
  t.h.advance(995);
  EXPECT_EQ(sec(), "1.");
  // One seconds tick, plus 90 hundredths ticks: 50 up to 100, then 40 more up to 79.
  EXPECT_EQ(game::finishingTime(g()), 1000 + 10 * 79);
}

TEST_F(SceneClock, ACancelledClockStaysStopped) {
  runTo(2000);
  game::cancelClock(g());
  const std::string s = sec();
  // Resuming after a cancel must find nothing to start again, which the empty handles below
  // confirm.
  game::resumeClock(g());
  t.h.advance(5000);
  EXPECT_EQ(sec(), s);
  EXPECT_FALSE(g().timerMil || g().timerSec || g().timerMin);
}

}  // namespace
