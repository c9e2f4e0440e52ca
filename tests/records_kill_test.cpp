#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "support/records_fixture.h"

namespace {

using records_test::RecordsTest;

using StoreKill = RecordsTest;

// A process killed in the middle of saving never leaves a torn or empty
// record behind: the file holds the old value or the new one. The two values
// differ in length, so a half-written file would show.
TEST_F(StoreKill, KilledWhileSavingLeavesOldOrNew) {
  constexpr std::int64_t kShort = 7, kLong = 1234567890;
  stores.solved.set(kShort);
  ASSERT_TRUE(stores.solved.save());

  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> killAfterUs(0, 4000);
  int bothSeen[2] = {0, 0};
  for (int round = 0; round < 200; ++round) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      records_test::LinesConsole quiet;
      plat::Documents docs(folder);
      records::NumberStore solved(docs, quiet, "solved.txt", 0);
      solved.init();
      for (;;) {
        solved.set(kLong);
        solved.save();
        solved.set(kShort);
        solved.save();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const auto loaded = stores.solved.load();
    const std::string raw = contentOf("solved.txt");
    ASSERT_TRUE(raw == "7" || raw == "1234567890") << "round " << round << ": \"" << raw << '"';
    ASSERT_EQ(loaded, raw == "7" ? kShort : kLong);
    ++bothSeen[raw == "7" ? 0 : 1];
  }
  EXPECT_TRUE(console.lines.empty());
  // The long value only appears once the child has saved: without it the test
  // would have proved nothing.
  EXPECT_GT(bothSeen[1], 0) << bothSeen[0] << " short";
}

}  // namespace
