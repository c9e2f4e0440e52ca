// The scripted player plays 200 puzzles in a row through real touches and
// checks what a long session must keep: the records, a fresh stage for every
// puzzle, and memory that does not grow.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

#include "support/game_harness.h"
#include "support/scripted_player.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLAYER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAYER_ASAN 1
#endif
#endif
#ifdef PLAYER_ASAN
// The sanitizer's allocator keeps its own books; malloc's figures say nothing
// under it. Declared here: not every compiler ships the header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace testsupport::player;

constexpr int kPuzzles = 200;
constexpr int kWarmPuzzles = 20;  // caches and recorders filled once by then
// Room for allocator bookkeeping; one object left behind per puzzle would
// take several times this over 180 puzzles.
constexpr std::size_t kHeapAllowance = 16 * 1024;

// The finishing time the game's own clock rule gives for a puzzle played
// for elapsedMs without a pause: a second for every tick of the 995 ms
// timer, plus the hundredths its 11 ms timer last showed (2, 4 ... 100,
// then 1, 3 ... 99 round and round).
std::int64_t finishingTimeAfter(std::int64_t elapsedMs) {
  const std::int64_t secTicks = elapsedMs / 995, miliTicks = elapsedMs / 11;
  const std::int64_t shown = miliTicks == 0    ? 0
                             : miliTicks <= 50 ? 2 * miliTicks
                                               : 2 * ((miliTicks - 51) % 50) + 1;
  return 1000 * secTicks + 10 * shown;
}

// How the panel writes a time: hours, minutes, seconds and hundredths.
std::string shownTime(std::int64_t ms) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld:h  %lld:min  %lld.%llds", (long long)(ms / 3600000),
                (long long)(ms / 60000 % 60), (long long)(ms / 1000 % 60),
                (long long)(ms / 10 % 100));
  return buf;
}

struct Footprint {
  std::size_t heapBytes, liveTimers, screenListeners, stageObjects;
};

std::size_t heapInUse() {
#ifdef PLAYER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

Footprint footprint(Headless& h) {
  plat::Platform& p = h.platform();
  return {heapInUse(), p.timers.liveCount(), p.input.screenTouchListenerCount(), h.stage().size()};
}

std::string file(Headless& h, const std::string& name) {
  return h.platform().documents.read(name).value_or("(none)");
}

TEST(PlayerWholeGame, TwoHundredPuzzlesInARow) {
  testsupport::GameHarness gh;
  Headless& h = gh.h;
  ScriptedPlayer player(h);
  ASSERT_EQ(player.launch(), "");

  std::map<std::string, int> menu, fresh;
  std::int64_t best = -1, longest = 0;
  Footprint warm{};
  for (int n = 1; n <= kPuzzles; ++n) {
    if (n == 1) menu = normalisedStage(h);
    std::string left = stageDifference(menu, normalisedStage(h));
    ASSERT_TRUE(left.empty()) << "puzzle " << n << ": the start menu is unlike the first's:\n"
                              << left;
    // Every tenth puzzle is played slowly, past the clock's first minute.
    player.setThinkingTime(n % 10 ? 500 : 6000);
    ASSERT_EQ(player.startGame(), "") << "puzzle " << n;
    if (n == 1) fresh = normalisedStage(h);
    left = stageDifference(fresh, normalisedStage(h));
    ASSERT_TRUE(left.empty()) << "puzzle " << n << " starts on a stage unlike the first's:\n"
                              << left;

    ScriptedPlayer::Result r;
    ASSERT_EQ(player.playToResult(r), "") << "puzzle " << n;
    const std::int64_t time = finishingTimeAfter(r.finishMs - r.startMs);
    best = best < 0 ? time : std::min(best, time);
    longest = std::max(longest, time);
    ASSERT_EQ(r.yourTime, shownTime(time))
        << "puzzle " << n << " played " << r.finishMs - r.startMs << " ms";
    ASSERT_EQ(r.yourBest, shownTime(best)) << "puzzle " << n;
    ASSERT_EQ(r.solvedCount, std::to_string(n)) << "puzzle " << n;
    ASSERT_EQ(file(h, "solved.txt"), std::to_string(n)) << "puzzle " << n;
    ASSERT_EQ(file(h, "time_solved.txt"), std::to_string(best)) << "puzzle " << n;

    ASSERT_EQ(n % 2 ? player.tryAgain() : player.closeAndRefresh(), "") << "puzzle " << n;
    // The recorders keep every sound and console line; they are the test's,
    // not the game's, and would pass for growth.
    h.clearSounds();
    h.clearConsole();
    if (n == kWarmPuzzles) warm = footprint(h);
  }

  EXPECT_EQ(file(h, "solved.txt"), "200");
  EXPECT_EQ(file(h, "time_solved.txt"), std::to_string(best));
  const Footprint last = footprint(h);
  EXPECT_EQ(last.liveTimers, warm.liveTimers);
  EXPECT_EQ(last.screenListeners, warm.screenListeners);
  EXPECT_EQ(last.stageObjects, warm.stageObjects);
  EXPECT_LE(last.heapBytes, warm.heapBytes + kHeapAllowance)
      << "heap in use after puzzle " << kWarmPuzzles << ": " << warm.heapBytes << " bytes, after "
      << kPuzzles << ": " << last.heapBytes;
  EXPECT_GT(longest, 60000) << "no puzzle was played past a minute";
  std::printf(
      "heap in use after puzzle %d: %zu bytes, after %d: %zu bytes; times %lld to %lld ms\n",
      kWarmPuzzles, warm.heapBytes, kPuzzles, last.heapBytes, (long long)best, (long long)longest);
}

}  // namespace
