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

// Two copies of the game saving one record at once, each killed at a random
// moment: every read in between and after gives one of the two values whole,
// and the next save leaves no temporary file of the killed ones behind.
TEST_F(StoreKill, TwoWritersAtOnceNeverTearARecord) {
  constexpr std::int64_t kShort = 7, kLong = 1234567890;
  stores.solved.set(kShort);
  ASSERT_TRUE(stores.solved.save());

  std::mt19937 rng(20240612);
  std::uniform_int_distribution<int> killAfterUs(0, 4000);
  int reads = 0;
  for (int round = 0; round < 100; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = fork();
      ASSERT_NE(writers[w], -1);
      if (writers[w] == 0) {
        close(ready[0]);
        records_test::LinesConsole quiet;
        plat::Documents docs(folder);
        records::NumberStore solved(docs, quiet, "solved.txt", 0);
        solved.init();
        // The two start on different values, so they overwrite each other.
        for (bool first = true, flip = w == 1;; first = false, flip = !flip) {
          solved.set(flip ? kShort : kLong);
          solved.save();
          if (first && write(ready[1], "s", 1) != 1) _exit(1);
        }
      }
    }
    close(ready[1]);
    char got[2];
    bool started = true;
    for (int w = 0; w < 2 && started; ++w) {
      pollfd pf{ready[0], POLLIN, 0};
      started = poll(&pf, 1, 20000) == 1 && read(ready[0], got, 1) == 1;
    }
    close(ready[0]);
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterUs(rng));
    std::string torn;
    do {
      const std::optional<std::string> raw = docs.read("solved.txt");
      ++reads;
      if (!raw || (*raw != "7" && *raw != "1234567890")) torn = raw.value_or("(nothing)");
    } while (torn.empty() && std::chrono::steady_clock::now() < until);
    for (pid_t w : writers) kill(w, SIGKILL);
    for (pid_t w : writers) ASSERT_EQ(waitpid(w, nullptr, 0), w);
    ASSERT_TRUE(started) << "a saving process never finished a save";
    ASSERT_EQ(torn, "") << "round " << round << ": a live read gave \"" << torn << '"';

    const std::string raw = contentOf("solved.txt");
    ASSERT_TRUE(raw == "7" || raw == "1234567890") << "round " << round << ": \"" << raw << '"';
  }
  EXPECT_GT(reads, 100);

  stores.solved.set(kShort);
  ASSERT_TRUE(stores.solved.save());
  EXPECT_THAT(temporaries(), ::testing::IsEmpty());
  EXPECT_TRUE(console.lines.empty());
}

}  // namespace
