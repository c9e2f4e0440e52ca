// Seeded random input over the whole game: streams of touches, taps, clock
// steps and spoilt record files on every screen, checked after every event.
//
// Each seed is a test of its own. CHAOS_EVENTS sets the events per seed (a
// short run by default; make test's sanitizer pass and `make soak` run
// 10000); CHAOS_TRACE=1 prints every event as it is applied. A seed replays
// exactly:
//   CHAOS_EVENTS=10000 CHAOS_TRACE=1 ./tests --gtest_filter='Seeds/ChaosStream.Run/seed17'
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "support/chaos_driver.h"

namespace {

constexpr int kShortRunEvents = 2000;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

bool tracing() {
  const char* v = std::getenv("CHAOS_TRACE");
  return v && *v && std::string(v) != "0";
}

class ChaosStream : public ::testing::TestWithParam<int> {};

TEST_P(ChaosStream, Run) {
  const int seed = GetParam();
  const int events = envInt("CHAOS_EVENTS", kShortRunEvents);
  chaos::SeededSource source(static_cast<std::uint32_t>(seed));
  const chaos::Outcome out = chaos::runStream(source, events, tracing() ? &std::cout : nullptr);
  EXPECT_EQ(out.problem, "") << "seed " << seed << ", " << out.problem
                             << "\nreplay: CHAOS_EVENTS=" << events
                             << " CHAOS_TRACE=1 ./tests --gtest_filter='Seeds/"
                             << "ChaosStream.Run/seed" << seed << "'";
  std::cout << "seed " << seed << ": " << out.events << " events, " << out.reached.puzzles
            << " puzzles built, " << out.reached.solves << " targets solved, "
            << out.reached.completions << " finished\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosStream, ::testing::Range(1, 101),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "seed" + std::to_string(i.param);
                         });

// The stream is weighted to reach every screen and to finish puzzles; a few
// seeds together show that it does, so a green run means something.
TEST(ChaosCoverage, StreamsReachEveryScreenAndFinishPuzzles) {
  chaos::Reached all;
  for (int seed = 1; seed <= 6; ++seed) {
    chaos::SeededSource source(static_cast<std::uint32_t>(seed));
    const chaos::Outcome out = chaos::runStream(source, 2500);
    ASSERT_EQ(out.problem, "") << "seed " << seed;
    all.places.insert(out.reached.places.begin(), out.reached.places.end());
    all.completions += out.reached.completions;
  }
  for (const char* place :
       {"launch pop-up", "start menu", "start menu after \"yes\"", "rules page over a start menu",
        "rules page over the pause overlay", "stats page", "registration form", "leaderboard view",
        "pause overlay", "refresh dialog", "result panel", "finished board", "play", "web pop-up"})
    EXPECT_TRUE(all.places.count(place)) << "never reached: " << place;
  EXPECT_GE(all.completions, 2);
}

}  // namespace
