// The solved count across a whole puzzle: from the load at the deal to the
// save at completion, with records at the edges and reads that fail between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/screens_harness.h"

namespace {

using namespace testsupport;
using plat::FileStep;
using Rec = std::optional<std::string>;

constexpr const char* kKeptLine = "Error: solved count kept, could not read \tsolved.txt\t.";

// The puzzle finished is the one "yes" deals; `failing` is on while it is
// dealt, and stays on through the finish unless `healed`.
struct Case {
  const char* what;
  Rec before;
  std::optional<FileStep> failing;
  bool healed;
  Rec after;
  const char* shown;  // what follows "Solved puzzle(s):     "
};

TEST(SolvedCount, ACompletionRaisesTheStoredCount) {
  const Rec none;
  const Case cases[] = {
      {"a read fails at the deal, then works", "57", FileStep::Read, true, "58", "58"},
      {"an open fails at the deal, then works", "57", FileStep::OpenRead, true, "58", "58"},
      // Storing 1 would cost the player 57 puzzles: the file is left alone,
      // and the panel shows no count it cannot vouch for.
      {"the read still fails at the finish", "57", FileStep::Read, false, "57", ""},
      {"no file is a count of none", none, FileStep::OpenRead, false, "1", "1"},
      {"a negative count is none", "-3", std::nullopt, true, "1", "1"},
      {"the count stops at its largest", "2147483647", std::nullopt, true, "2147483647",
       "2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreensHarness t;
    if (c.before) t.writeRecord("solved.txt", *c.before);
    t.toMenu();
    t.press(kStartGame);
    t.press(kRefresh);
    if (c.failing) t.p().documents.failAt(*c.failing);
    t.press(kYes);
    if (c.healed) t.p().documents.clearFailures();
    t.press(kStartGame);
    t.solveAll();
    t.h.advance(1000);
    t.p().documents.clearFailures();

    ASSERT_EQ(t.screens(), "result");
    EXPECT_EQ(t.readRecord("solved.txt"), c.after);
    EXPECT_EQ(t.game().solvedPuzzle->text(), std::string("Solved puzzle(s):     ") + c.shown);
    const auto& lines = t.h.consoleLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kKeptLine), *c.shown ? 0 : 1);
  }
}

// The count kept after a failed finish is still there for the next one.
TEST(SolvedCount, TheNextFinishCountsFromTheKeptCount) {
  ScreensHarness t;
  t.writeRecord("solved.txt", "57");
  t.p().documents.failAt(FileStep::Read);
  t.toMenu();
  t.press(kStartGame);
  t.solveAll();
  t.h.advance(1000);
  t.p().documents.clearFailures();
  ASSERT_EQ(t.readRecord("solved.txt"), "57");
  t.press(kTryAgain);
  t.press(kStartGame);
  t.solveAll();
  t.h.advance(1000);
  EXPECT_EQ(t.readRecord("solved.txt"), "58");
  EXPECT_EQ(t.game().solvedPuzzle->text(), "Solved puzzle(s):     58");
}

}  // namespace

// A killed copy that had this process's id (as every launch may have in a
// sandbox) left 200 temporary files of the count: the finish still stores
// its count and takes them away.
TEST(SolvedCount, LeftoversOfAKilledCopyWithThisIdStopNoFinish) {
  ScreensHarness t;
  t.writeRecord("solved.txt", "3");
  const std::string own = "solved.txt." + std::to_string(getpid()) + ".";
  for (int n = 0; n < 200; ++n) t.writeRecord(own + std::to_string(n) + ".tmp", "2");
  t.toMenu();
  t.press(kStartGame);
  t.solveAll();
  t.h.advance(1000);

  EXPECT_EQ(t.readRecord("solved.txt"), "4");
  EXPECT_EQ(t.game().solvedPuzzle->text(), "Solved puzzle(s):     4");
  for (int n = 0; n < 200; ++n) EXPECT_EQ(t.readRecord(own + std::to_string(n) + ".tmp"), Rec());
  const auto& lines = t.h.consoleLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error: could not read \tsolved.txt\t."), 0);
}
