// Finishing a puzzle: the stored records and the result panel.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/checking_board.h"

namespace {

using checking_test::Board;
using game::Game;

// Plays a puzzle of the first 20 segments to its last swipe, with the clock
// running for about 1:23.45.
struct Finishing {
  Board b;
  std::int64_t time = 0;  // what the clock will give at the last swipe

  // Leaves only target kTargets open. The clock advances after the other swipes, and time is read
  // before the last one, so the tests can write best files relative to it, such as time + 5000,
  // before they call finish().
  Finishing() {
    b.targetFirstSegments();
    game::startTimer(b.g);
    for (int i = 1; i < game::kTargets; ++i) b.swipeSegment(i);
    b.h.advance(83450);
    time = game::finishingTime(b.g);
  }
  void finish() { b.swipeSegment(game::kTargets); }

  // Empty when the file cannot be read, so a missing record compares equal to nullopt.
  std::optional<std::string> file(const std::string& name) { return b.g.p.documents.read(name); }
  // Returns void because ASSERT_TRUE needs it; a failure ends only this helper, not the test that
  // called it.
  void write(const std::string& name, const std::string& content) {
    ASSERT_TRUE(b.g.p.documents.replace(name, content));
  }
  std::string timeLine() const { return game::timeDisplay("Your time:     ", time); }
  std::string bestLine(std::int64_t t) const { return game::timeDisplay("Your best:     ", t); }
  std::string countLine(int n) const { return "Solved puzzle(s):     " + std::to_string(n); }
};

// The loop stops at target 2, which leaves target 1 for the swipe after it; the panel and
// solved.txt must wait for that one.
TEST(CheckingCompletion, NothingHappensBeforeTheLastTarget) {
  Board b;
  b.targetFirstSegments();
  // Solved from the last segment back, so target 1 may be the last one left.
  for (int i = game::kTargets; i > 1; --i) {
    b.swipeSegment(i);
    EXPECT_FALSE(b.g.roundedRectGameOver);
    EXPECT_FALSE(b.g.bgOverlay);
  }
  EXPECT_FALSE(b.g.p.documents.exists("solved.txt"));
  b.swipeSegment(1);
  EXPECT_TRUE(b.g.roundedRectGameOver);
  EXPECT_TRUE(b.shown(b.g.bgOverlay));
}

// Each row sets the record files before the last swipe, then checks both files and the panel. With
// a count of 4 and a best of t + 5000, the finish must store 5 and t; with 2 and t - 10, it stores
// 3 and the best stays t - 10.
TEST(CheckingCompletion, RecordsAndThePanelLines) {
  struct Records {
    const char* what;
    std::optional<std::string> solvedFile;
    // Functions of the time, because the rows are built before a Finishing exists to give one.
    std::function<std::optional<std::string>(std::int64_t)> bestFile;  // from the new time
    std::string solvedAfter;
    std::function<std::string(std::int64_t)> bestAfter;
    int shownCount;
    std::function<std::int64_t(std::int64_t)> shownBest;
  };
  const auto none = [](std::int64_t) -> std::optional<std::string> { return std::nullopt; };
  const auto same = [](std::int64_t t) { return t; };
  const auto asText = [](std::int64_t t) { return std::to_string(t); };
  // The equal-time row pads the file with a blank and a line end, so finding the bare number
  // afterwards proves that it was written again.
  const Records cases[] = {
      {"first completion, no record files", std::nullopt, none, "1", asText, 1, same},
      {"a better time replaces the best", "4",
       [](std::int64_t t) { return std::to_string(t + 5000); }, "5", asText, 5, same},
      {"an equal time is saved again", "4",
       [](std::int64_t t) { return " " + std::to_string(t) + "\n"; }, "5", asText, 5, same},
      {"a longer time keeps the best", "2", [](std::int64_t t) { return std::to_string(t - 10); },
       "3", [](std::int64_t t) { return std::to_string(t - 10); }, 3,
       [](std::int64_t t) { return t - 10; }},
      {"a stored 0 is no best", "7", [](std::int64_t) { return "0"; }, "8", asText, 8, same},
      {"a best that is no number is no best", "7", [](std::int64_t) { return "soon"; }, "8", asText,
       8, same},
      {"a negative best is no best", "7", [](std::int64_t) { return "-100"; }, "8", asText, 8,
       same},
      {"the count stops at its largest", "2147483647", none, "2147483647", asText, 2147483647,
       same},
  };
  for (const Records& c : cases) {
    SCOPED_TRACE(c.what);
    Finishing f;
    // The count in play is what the build loaded.
    f.b.g.savedBestSolved = c.solvedFile ? std::stoi(*c.solvedFile) : 0;
    // Left unwritten when the row has no value, so the finish meets a missing file rather than an
    // empty one.
    if (c.solvedFile) f.write("solved.txt", *c.solvedFile);
    if (auto best = c.bestFile(f.time)) f.write("time_solved.txt", *best);
    f.finish();

    EXPECT_EQ(f.file("solved.txt"), c.solvedAfter);
    EXPECT_EQ(f.file("time_solved.txt"), c.bestAfter(f.time));
    EXPECT_EQ(f.b.g.timeNowMili, f.time);
    ASSERT_TRUE(f.b.shown(f.b.g.yourTime));
    EXPECT_EQ(f.b.g.yourTime->text(), f.timeLine());
    EXPECT_EQ(f.b.g.yourBest->text(), f.bestLine(c.shownBest(f.time)));
    EXPECT_EQ(f.b.g.solvedPuzzle->text(), f.countLine(c.shownCount));
  }
}

TEST(CheckingCompletion, FileFaultsStillShowTheRightPanel) {
  struct Fault {
    const char* what;
    plat::FileStep step;
    bool filesBefore;  // solved.txt "4", time_solved.txt a longer best
    int shownCount;
    bool shownBestIsNew;
    std::optional<std::string> solvedAfter;
  };
  const Fault cases[] = {
      // Nothing could be read back: the panel shows what this completion made.
      {"save fails, no files", plat::FileStep::OpenWrite, false, 1, true, std::nullopt},
      // The old records are still there to read back, and they are shown.
      {"save fails over old files", plat::FileStep::OpenWrite, true, 4, false, "4"},
      {"rename fails over old files", plat::FileStep::Rename, true, 4, false, "4"},
      {"nothing can be read", plat::FileStep::OpenRead, false, 1, true, std::nullopt},
  };
  for (const Fault& c : cases) {
    SCOPED_TRACE(c.what);
    Finishing f;
    // The new time is a minute better, yet where the old files survive the panel must show oldBest
    // and 4, not f.time and 5.
    std::int64_t oldBest = f.time + 60000;
    if (c.filesBefore) {
      f.b.g.savedBestSolved = 4;
      f.write("solved.txt", "4");
      f.write("time_solved.txt", std::to_string(oldBest));
    }
    // Set after the setup writes, which could fail as well, and cleared before file() reads the
    // outcome back.
    f.b.g.p.documents.failAt(c.step);
    f.finish();
    f.b.g.p.documents.clearFailures();

    ASSERT_TRUE(f.b.shown(f.b.g.solvedPuzzle));
    EXPECT_EQ(f.b.g.solvedPuzzle->text(), f.countLine(c.shownCount));
    EXPECT_EQ(f.b.g.yourBest->text(), f.bestLine(c.shownBestIsNew ? f.time : oldBest));
    EXPECT_EQ(f.b.g.yourTime->text(), f.timeLine());
    // For OpenRead only the panel is checked, not what the file holds.
    if (c.step != plat::FileStep::OpenRead) {
      EXPECT_EQ(f.file("solved.txt"), c.solvedAfter);
    }
  }
}

TEST(CheckingCompletion, ThePanelItsControlsAndTheStoppedClock) {
  Finishing f;
  Game& g = f.b.g;
  // Copies of the handles keep the states reachable after the game drops its own, so that their
  // end can be checked below.
  const plat::Timer mil = g.timerMil, sec = g.timerSec, min = g.timerMin;
  // 61050 is below the run of about 83450 ms. With no solved.txt written, the count shown is 1.
  f.write("time_solved.txt", "61050");  // a best the new time does not beat
  f.finish();
  EXPECT_EQ(g.yourBest->text(), "Your best:     0:h  1:min  1.5s");
  EXPECT_EQ(g.solvedPuzzle->text(), "Solved puzzle(s):     1");

  // Drawing order and places.
  struct Item {
    // Points at the game's own handle; the offsets are from x 160 and y 570, so smallClose belongs
    // at 290, 155.
    const plat::Obj* obj;
    float dx, dy;
  };
  const Item items[] = {{&g.bgOverlay, 0, -300},      {&g.solvedAllText, -5, -380},
                        {&g.yourTime, -5, -330},      {&g.yourBest, -5, -305},
                        {&g.solvedPuzzle, -25, -280}, {&g.newPuzRect, 5, -228},
                        {&g.dispNewPuz, 5, -229},     {&g.smallClose, 130, -415}};
  // Starts below 0 so that the first item may have index 0; each later one must be drawn above the
  // item before it.
  int last = -1;
  for (const Item& it : items) {
    ASSERT_TRUE(f.b.shown(*it.obj));
    EXPECT_GT(f.b.drawIndex(*it.obj), last);
    last = f.b.drawIndex(*it.obj);
    EXPECT_FLOAT_EQ((*it.obj)->x(), 160 + it.dx);
    EXPECT_FLOAT_EQ((*it.obj)->y(), 570 + it.dy);
  }
  EXPECT_EQ(g.bgOverlay->file(), "bg_overlay.png");
  EXPECT_EQ(g.smallClose->file(), "close.png");
  EXPECT_EQ(g.solvedAllText->text(), "Puzzle solved! \nCongratulations! ");
  EXPECT_EQ(g.solvedAllText->fontSize(), 20);
  EXPECT_EQ(g.solvedAllText->align(), "left");
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(g.solvedAllText->fill(), (plat::Color{0.2f, 0.02f, 0.1f, 1}));
  for (const plat::Obj* line : {&g.yourTime, &g.yourBest, &g.solvedPuzzle}) {
    EXPECT_EQ((*line)->fontSize(), 14);
    EXPECT_EQ((*line)->align(), "left");
    EXPECT_EQ((*line)->fill(), (plat::Color{0.2f, 0.12f, 0.2f, 1}));
  }
  EXPECT_EQ(g.dispNewPuz->text(), "try again");
  EXPECT_EQ(g.dispNewPuz->fontSize(), 18);
  EXPECT_FLOAT_EQ(g.newPuzRect->width(), 84);
  EXPECT_FLOAT_EQ(g.newPuzRect->height(), 24);
  EXPECT_TRUE(g.newPuzRect->hasTouchListener());
  EXPECT_TRUE(g.smallClose->hasTouchListener());

  // The clock is gone for good.
  for (const plat::Timer& t : {mil, sec, min}) EXPECT_FALSE(plat::Timers::alive(t));
  EXPECT_FALSE(g.dispMili || g.dispSec || g.dispMin || g.dispTime);
  // Five more seconds would show in the line if anything still counted into it.
  f.b.h.advance(5000);
  EXPECT_EQ(g.yourTime->text(), f.timeLine());
}

}  // namespace
