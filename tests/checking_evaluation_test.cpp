// What a finished swipe comes to: the segment found, the messages, the flags
// and the colours it leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/checking_board.h"

namespace {

using checking_test::Board;
using checking_test::kDefaultDigits;
using checking_test::segment;
using game::kEvaluatedColor;
using game::kNormalColor;

constexpr const char* kInvalid = "invalid input!";
constexpr const char* kUsed = "combination already used!";

// Gives the invalid message first if both are shown; an empty string means that neither is.
std::string messageShown(const Board& b) {
  if (b.shown(b.g.dispInvalid)) return b.g.dispInvalid->text();
  if (b.shown(b.g.dispused)) return b.g.dispused->text();
  return "";
}

int solvedCount(const Board& b) {
  int n = 0;
  for (int k = 1; k <= game::kTargets; ++k) n += b.g.objNumIsSolved[k];
  return n;
}

// Cells 1 to 6 hold 1, cell 7 holds 6, cell 8 holds 4: the first eight cells
// sum to 16, but their six lowest and their highest digit make hv78's 10.
std::array<int, 37> eightCellTrap() {
  // Slots 1 to 6 take a 1 each and slot 7 keeps only the last digit, 4, so the slots add up to 6 +
  // 4 = 10, the same as cells 7 and 8.
  auto d = kDefaultDigits;
  for (int c = 1; c <= 6; ++c) d[c] = 1;
  d[7] = 6;
  d[8] = 4;
  return d;
}

struct Outcome {
  const char* what;
  // With {8, 8} a repeat of cells 1, 2 must leave the second 8 open, so solved stays 1.
  std::vector<int> targets;
  std::vector<std::vector<int>> before;  // swipes evaluated first
  std::vector<int> swipe;
  std::string message;
  // A refused repeat leaves the flag as it was: true after a solve, false after an invalid swipe
  // in between.
  bool checkIfmatch;
  std::vector<int> evaluated;  // cells left in the evaluated colour
  int solved;
  std::optional<std::array<int, 37>> digits = std::nullopt;
  // Makes the rows with no cell or one cell prove that such a swipe clears the flag.
  bool matchBefore = false;  // checkIfmatch set before the swipe
};

// Default digits, row 1: 6 2 7 3 8 4 (hv12 = 8, hv23 = 9); row 2 starts 9.
const std::vector<Outcome> kOutcomes = {
    {"no cell selected", {8}, {}, {}, "", false, {}, 0, std::nullopt, true},
    {"one cell tapped", {6}, {}, {1}, "", false, {}, 0, std::nullopt, true},
    {"row pair solves a target", {8}, {}, {1, 2}, "", true, {1, 2}, 1},
    {"row pair solves nothing", {9}, {}, {1, 2}, "", false, {1, 2}, 0},
    {"bent selection", {16}, {}, {1, 2, 3, 9}, kInvalid, false, {}, 0},
    {"seven cells in a row and below", {}, {}, {1, 2, 3, 4, 5, 6, 7}, kInvalid, false, {}, 0},
    {"eight cells never pass for a segment they contain",
     {10},
     {},
     {1, 2, 3, 4, 5, 6, 7, 8},
     kInvalid,
     false,
     {},
     0,
     eightCellTrap()},
    {"repeat after it solved", {8, 8}, {{1, 2}}, {1, 2}, kUsed, true, {1, 2}, 1},
    {"repeat after it solved nothing", {9}, {{1, 2}}, {1, 2}, "", false, {1, 2}, 0},
    {"repeat of a marked segment after an invalid swipe",
     {8},
     {{1, 2}, {1, 2, 3, 9}},
     {1, 2},
     kUsed,
     false,
     {1, 2},
     1},
    {"repeat of an unmarked segment after another solved",
     {9},
     {{1, 2}, {2, 3}},
     {1, 2},
     kUsed,
     true,
     {1, 2},
     1},
    {"a valid swipe takes the last message away", {}, {{1, 2, 3, 9}}, {1, 2}, "", false, {1, 2}, 0},
};

// Selects cells and calls checkInput directly, with the current serial so that the evaluation is
// not stale. Earlier swipes go through the same path first, as the result of a repeat depends on
// what they left.
TEST(CheckingEvaluation, OutcomesOfASwipe) {
  for (const Outcome& o : kOutcomes) {
    SCOPED_TRACE(o.what);
    Board b;
    if (o.digits) b.setDigits(*o.digits);
    b.setTargets(o.targets);
    for (const auto& s : o.before) {
      for (int c : s) b.select({c});
      game::checkInput(b.g, b.g.puzzleSerial);
    }
    // Joined with the flag the earlier swipes left, so a row without matchBefore does not wipe it.
    b.g.checkIfmatch = b.g.checkIfmatch || o.matchBefore;
    for (int c : o.swipe) b.select({c});
    b.g.numClicked[4] = true;  // a start flag left by an earlier touch
    game::checkInput(b.g, b.g.puzzleSerial);

    EXPECT_EQ(messageShown(b), o.message);
    EXPECT_EQ(b.g.checkIfmatch, o.checkIfmatch);
    // After 1, 2 then 2, 3 then 1, 2 again, only cells 1 and 2 are listed: cell 3 must be back to
    // normal.
    EXPECT_EQ(b.cellsIn(kEvaluatedColor), o.evaluated);
    EXPECT_EQ(b.cellsIn(kNormalColor).size(), 36 - o.evaluated.size());
    EXPECT_EQ(solvedCount(b), o.solved);
    for (int c = 1; c <= game::kCells; ++c) {
      EXPECT_FALSE(b.g.dispClicked[c]) << c;
      EXPECT_FALSE(b.g.numClicked[c]) << c;
    }
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(b.g.n[k], 0) << k;
  }
}

TEST(CheckingEvaluation, EightCellsSetNoUsedFlag) {
  Board b;
  b.setDigits(eightCellTrap());
  b.setTargets({10});
  b.swipe({1, 2, 3, 4, 5, 6, 7, 8});
  for (int i = 1; i <= game::kSegments; ++i) EXPECT_FALSE(b.g.used[i]) << i;
  // The full sum, 6 * 1 + 6 + 4, not the 10 that the slots would give.
  EXPECT_EQ(b.g.clickedSum, 16);
  // hv78 itself is still free to solve the target.
  b.swipe({7, 8});
  EXPECT_TRUE(b.g.objNumIsSolved[1]);
}

TEST(CheckingEvaluation, EachFamilyIsFoundByItsCellsAlone) {
  // The cells step by 1, 6, 7 and 5 in turn, the four directions on a board six cells wide.
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{1, 2}, "hv12"},
      {{31, 32, 33, 34, 35, 36}, "hv3136"},
      {{1, 7}, "vh17"},
      {{6, 12, 18}, "vh618"},
      {{5, 12}, "d512"},
      {{1, 8, 15, 22, 29, 36}, "d136"},
      {{2, 7}, "s27"},
      {{30, 35}, "s3035"},
      {{6, 11, 16, 21, 26, 31}, "s631"},
  };
  for (const auto& [cells, name] : cases) {
    SCOPED_TRACE(name);
    Board b;
    for (int c : cells) b.select({c});
    game::checkInput(b.g, b.g.puzzleSerial);
    // Each flag is compared, so the right segment must be marked and no other may be.
    for (int i = 1; i <= game::kSegments; ++i)
      EXPECT_EQ(b.g.used[i], i == segment(name)) << game::segmentTable()[i].name;
  }
}

TEST(CheckingEvaluation, DigitsFillTheSlotsInCellOrder) {
  Board b;
  // Slots count from 1; n[0] stays 0.
  for (int d : {3, 1, 4}) game::addInput(b.g, d);
  EXPECT_EQ((std::array<int, 8>{0, 3, 1, 4, 0, 0, 0, 0}), b.g.n);
  // 1, 5 and 9 fill slots 4 to 6, then 2 goes into slot 7 and 6 replaces it.
  for (int d : {1, 5, 9, 2, 6}) game::addInput(b.g, d);
  // The seventh slot keeps only the latest digit.
  EXPECT_EQ((std::array<int, 8>{0, 3, 1, 4, 1, 5, 9, 6}), b.g.n);
  game::clearInput(b.g);
  EXPECT_EQ((std::array<int, 8>{}), b.g.n);
}

// A swipe released on an earlier board, or falling due while the board's
// handler is off, must leave the board as it is and only drop the selection.
TEST(CheckingEvaluation, StaleEvaluationOnlyDropsTheSelection) {
  struct Stale {
    const char* what;
    // Runs after the release serial is taken, so that a raised puzzleSerial no longer matches it.
    void (*make)(Board&);
  };
  const Stale cases[] = {
      {"released under an earlier puzzle", [](Board& b) { b.g.puzzleSerial += 1; }},
      {"board handler off", [](Board& b) { b.g.dispListenerId = 0; }},
  };
  for (const Stale& s : cases) {
    SCOPED_TRACE(s.what);
    {
      // A message on screen stays, and a due sum solves nothing.
      Board b;
      b.setTargets({9});
      b.swipe({1, 2, 3, 9});
      ASSERT_EQ(messageShown(b), kInvalid);
      const std::uint64_t release = b.g.puzzleSerial;
      // Digits 2 + 7 make the target 9, so an evaluation that went ahead would solve it and mark
      // hv23.
      b.select({2, 3});
      b.g.numClicked[2] = true;
      s.make(b);
      game::checkInput(b.g, release);
      EXPECT_EQ(messageShown(b), kInvalid);
      EXPECT_FALSE(b.g.used[segment("hv23")]);
      EXPECT_FALSE(b.g.objNumIsSolved[1]);
      EXPECT_FALSE(b.shown(b.g.rect[segment("hv23")]));
      EXPECT_FALSE(b.g.dispClicked[2]);
      EXPECT_FALSE(b.g.numClicked[2]);
      EXPECT_EQ(b.cellsIn(kNormalColor).size(), 36u);
    }
    {
      // No message is drawn and checkIfmatch keeps its value.
      Board b;
      b.setTargets({8});
      b.swipe({1, 2});
      ASSERT_TRUE(b.g.checkIfmatch);
      const std::uint64_t release = b.g.puzzleSerial;
      // A bent selection, which if evaluated would draw the invalid message and turn checkIfmatch
      // false.
      b.select({1, 2, 3, 9});
      s.make(b);
      game::checkInput(b.g, release);
      EXPECT_EQ(messageShown(b), "");
      EXPECT_TRUE(b.g.checkIfmatch);
    }
  }
}

TEST(CheckingEvaluation, MessagesStandAboveTheTopBarOrInTheBandBelowIt) {
  struct Place {
    float contentH;
    float dy;
  };
  // At height 480 the usual -500 would put the message at -20, off the screen; -447 puts it at 33.
  // Heights 570 and 520 give 70 and 20.
  for (const Place p : {Place{570, -500}, Place{520, -500}, Place{480, -447}}) {
    SCOPED_TRACE(p.contentH);
    Board b(p.contentH);
    b.setTargets({8});
    b.swipe({1, 2, 3, 9});
    ASSERT_TRUE(b.shown(b.g.dispInvalid));
    EXPECT_FLOAT_EQ(b.g.dispInvalid->x(), 160 - 100);
    EXPECT_FLOAT_EQ(b.g.dispInvalid->y(), p.contentH + p.dy);
    EXPECT_EQ(b.g.dispInvalid->align(), "");
    EXPECT_GE(b.g.dispInvalid->bounds().y, 0);
    EXPECT_EQ(b.g.dispInvalid->font(), "Arial");
    EXPECT_EQ(b.g.dispInvalid->fontSize(), 14);
    EXPECT_EQ(b.g.dispInvalid->fill(), (plat::Color{0.75f, 0.15f, 0.15f, 1}));

    // The first swipe solves the 8 and takes the invalid message away; the second repeats the
    // segment and draws the other message.
    b.swipe({1, 2});
    b.swipe({1, 2});
    ASSERT_TRUE(b.shown(b.g.dispused));
    EXPECT_FALSE(b.g.dispInvalid);
    EXPECT_FLOAT_EQ(b.g.dispused->x(), 160 - 50);
    EXPECT_FLOAT_EQ(b.g.dispused->y(), p.contentH + p.dy);
    EXPECT_EQ(b.g.dispused->align(), "right");
    EXPECT_EQ(b.g.dispused->fill(), (plat::Color{0.75f, 0.15f, 0.15f, 1}));
  }
}

}  // namespace
