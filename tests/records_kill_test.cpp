#include <gtest/gtest.h>
#include <poll.h>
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
  for (int round = 0; round < 200; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(ready[0]);
      records_test::LinesConsole quiet;
      plat::Documents docs(folder);
      records::NumberStore solved(docs, quiet, "solved.txt", 0);
      solved.init();
      for (bool first = true;; first = false) {
        solved.set(kLong);
        solved.save();
        // Once one save is through, the kill can only land inside a later one.
        if (first && write(ready[1], "s", 1) != 1) _exit(1);
        solved.set(kShort);
        solved.save();
      }
    }
    close(ready[1]);
    pollfd pf{ready[0], POLLIN, 0};
    const bool started = poll(&pf, 1, 20000) == 1;
    close(ready[0]);
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started) << "the saving process never finished a save";

    const std::string raw = contentOf("solved.txt");
    ASSERT_TRUE(raw == "7" || raw == "1234567890") << "round " << round << ": \"" << raw << '"';
    ASSERT_EQ(stores.solved.load(), raw == "7" ? kShort : kLong);
  }
  EXPECT_TRUE(console.lines.empty());
}

}  // namespace
