// Dealing a puzzle: digits, segment sums, 20 targets from 20 segments, and
// what a new build clears and leaves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/scene/layout.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"
#include "support/game_harness.h"

namespace {

using testsupport::GameHarness;
using testsupport::gameOptions;

// Shown texts at (x, y) of the given size.
int textsAt(GameHarness& t, float x, float y, float size) {
  int count = 0;
  // Walks what the display draws rather than the game's handles, so a text the game has lost track
  // of is still counted. The exact float comparison holds because callers pass coordinates read
  // from a text itself.
  for (const auto* o : t.p().display.drawOrder()) {
    if (o->kind() == plat::Kind::Text && o->fontSize() == size && o->x() == x && o->y() == y) {
      ++count;
    }
  }
  return count;
}

int shownTextsOfSize(GameHarness& t, float size) {
  int count = 0;
  for (const auto* o : t.p().display.drawOrder()) {
    if (o->kind() == plat::Kind::Text && o->fontSize() == size) ++count;
  }
  return count;
}

void expectConsistentBoard(GameHarness& t) {
  game::Game& g = t.game();
  // Sums worked out afresh from the digits, so a table left over from an earlier board would
  // differ.
  EXPECT_EQ(g.sumTable, game::segmentSums(g.r));
  std::set<int> indices;
  for (int k = 1; k <= 20; ++k) {
    EXPECT_GE(g.objIdx[k], 1);
    EXPECT_LE(g.objIdx[k], 290);
    indices.insert(g.objIdx[k]);
    // A target is the sum of the segment its index names, so this ties the number on the box to a
    // swipe that can reach it.
    EXPECT_EQ(g.objNum[k], g.sumTable[g.objIdx[k]]) << "target " << k;
    ASSERT_TRUE(g.dispNum[k]) << "target " << k;
    EXPECT_EQ(g.dispNum[k]->text(), std::to_string(g.objNum[k]));
    EXPECT_EQ(g.dispNum[k]->fill(), (plat::Color{0.7f, 0.6f, 0.6f, 1}));
  }
  // The set drops repeats, so 20 entries mean 20 different segments. Two targets may still show
  // the same number, as different segments can have equal sums.
  EXPECT_EQ(indices.size(), 20u);
  for (int n = 1; n <= 36; ++n) {
    EXPECT_GE(g.r[n], 1);
    EXPECT_LE(g.r[n], 9);
    ASSERT_TRUE(g.disp[n]);
    EXPECT_EQ(g.disp[n]->text(), std::to_string(g.r[n]));
    EXPECT_EQ(g.disp[n]->fill(), game::kNormalColor);
    EXPECT_EQ(g.disp[n]->fontSize(), 32);
  }
  // Exactly one set of board texts, whatever came before.
  EXPECT_EQ(shownTextsOfSize(t, 32), 36);
  // Checked by place and not by total, because other texts share size 20, such as the pause label.
  // A second text drawn exactly over the first would look right but count as 2.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(textsAt(t, g.dispNum[k]->x(), g.dispNum[k]->y(), 20), 1) << "target " << k;
  }
}

TEST(SceneGenerator, FirstBoardIsConsistent) {
  GameHarness t;
  t.passSplash();
  expectConsistentBoard(t);
}

TEST(SceneGenerator, EveryLaterBuildIsConsistentAndReplacesTheLastOne) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  // Repeated builds on one game, so a text, button or handle left behind by a build shows up as a
  // count that grows.
  for (int i = 0; i < 30; ++i) {
    game::generatePuzzle(g);
    expectConsistentBoard(t);
    ASSERT_TRUE(g.refreshBtn && g.rulesBtn && g.pauseBtn);
    EXPECT_EQ(t.h.findText("refresh").size(), 1u);
    EXPECT_EQ(t.h.findText("pause").size(), 1u);
    ASSERT_TRUE(g.dispInst);
    // The scene's own group must keep its size from build to build.
    EXPECT_EQ(g.sceneGroup->numChildren(), 21u);
  }
}

TEST(SceneGenerator, TextsStandAtTheirPlaces) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  const float cx = t.centerX(), h = t.contentH();
  struct Place {
    const char* what;
    const game::Obj& obj;
    float x, y;
  };
  // One or more samples from each row or kind of text. Cell rows lie 47 apart: cell 1 is at h -
  // 413, cell 8 in the second row at h - 366, and cell 36 in the sixth at h - 413 + 5 * 47 = h -
  // 178. The targets stand in rows of 7, 6 and 7, so the samples are the ends of those rows.
  const Place places[] = {
      {"cell 1", g.disp[1], cx - 117, h - 413},
      {"cell 6", g.disp[6], cx + 117, h - 413},
      {"cell 8", g.disp[8], cx - 70, h - 366},
      {"cell 36", g.disp[36], cx + 117, h - 178},
      {"target 1", g.dispNum[1], cx - 123, h - 108},
      {"target 7", g.dispNum[7], cx + 123, h - 108},
      {"target 8", g.dispNum[8], cx - 103, h - 90},
      {"target 13", g.dispNum[13], cx + 102, h - 90},
      {"target 14", g.dispNum[14], cx - 123, h - 70},
      {"target 20", g.dispNum[20], cx + 123, h - 70},
      {"instruction", g.dispInst, cx, h - 140},
      {"refresh", g.refreshBtn, cx - 100, h - 467},
      {"refresh label", g.refreshBtnText, cx - 100, h - 467},
      {"rules", g.rulesBtn, cx - 18, h - 467},
      {"rules label", g.rulesBtnText, cx - 18, h - 467},
      {"pause", g.pauseBtn, cx + 55, h - 467},
      {"pause label", g.pauseBtnText, cx + 56, h - 469},
  };
  for (const auto& p : places) {
    ASSERT_TRUE(p.obj) << p.what;
    EXPECT_EQ(p.obj->x(), p.x) << p.what;
    EXPECT_EQ(p.obj->y(), p.y) << p.what;
  }
  // x and y must agree with the shown digits, since they are a second record of where the cells
  // are.
  for (int n = 1; n <= 36; ++n) {
    EXPECT_EQ(g.x[n], g.disp[n]->x());
    EXPECT_EQ(g.y[n], g.disp[n]->y());
  }
  EXPECT_EQ(g.dispInst->text(),
            "Swipe to add numbers on the table above. The sum must \nmatch a number on the box "
            "below. Solve the numbers below.");
  EXPECT_EQ(g.dispInst->fontSize(), 11);
  EXPECT_EQ(g.refreshBtn->width(), 80);
  EXPECT_EQ(g.rulesBtn->width(), 60);
  EXPECT_EQ(g.pauseBtn->width(), 66);
  EXPECT_EQ(g.pauseBtn->height(), 26);
  EXPECT_EQ(g.pauseBtnText->text(), "pause");
  EXPECT_EQ(g.pauseBtnText->fontSize(), 20);
}

// The draws of the first board of a run seeded with these seconds, as the
// generator makes them: 36 digits first, then segment indices until 20
// different ones are in. Gives the number of draws thrown away.
int rejectedDrawsOfFirstBoard(std::int64_t seconds) {
  plat::Random random;
  random.seed(static_cast<std::uint32_t>(seconds));
  // The values are not needed; the draws move the random state to where the segment indices begin.
  // This must stay in step with the generator's own order and ranges, or the count describes some
  // other board.
  for (int n = 0; n < 36; ++n) random.upTo(9);
  std::set<int> taken;
  int rejected = 0;
  while (taken.size() < 20) {
    // insert reports false for an index already taken, which is the draw the generator would
    // reject.
    if (!taken.insert(random.upTo(290)).second) ++rejected;
  }
  return rejected;
}

TEST(SceneGenerator, ARejectedDrawLeavesNoTextBehind) {
  // Searches upward for a start time whose first board rejects at least two draws, so the test
  // does not depend on luck to meet the case.
  std::int64_t seconds = testsupport::kFixedCalendarSeconds;
  while (rejectedDrawsOfFirstBoard(seconds) < 2) ++seconds;
  // The game gets the same seconds as its clock, so its first board makes the draws just counted.
  GameHarness t(gameOptions(seconds));
  t.passSplash();
  expectConsistentBoard(t);
  EXPECT_EQ(shownTextsOfSize(t, 20), 20 + 3);  // the targets and the top bar's labels
}

TEST(SceneGenerator, AFixedClockDealsTheSameBoard) {
  GameHarness a, b;
  a.passSplash();
  b.passSplash();
  EXPECT_EQ(a.game().r, b.game().r);
  EXPECT_EQ(a.game().objIdx, b.game().objIdx);
  EXPECT_EQ(a.game().objNum, b.game().objNum);
  // The next boards follow the same way.
  game::generatePuzzle(a.game());
  // The second boards agree as well because both games made the same number of draws for the
  // first, leaving their random states equal.
  game::generatePuzzle(b.game());
  EXPECT_EQ(a.game().r, b.game().r);
  EXPECT_EQ(a.game().objIdx, b.game().objIdx);

  // One second later is another seed, and so other digits.
  GameHarness c(gameOptions(testsupport::kFixedCalendarSeconds + 1));
  c.passSplash();
  EXPECT_NE(c.game().r, a.game().r);
}

TEST(SceneGenerator, SolvedCountIsReadAtEveryBuild) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  EXPECT_EQ(g.savedBestSolved, 0);
  ASSERT_TRUE(t.p().documents.replace("solved.txt", "7"));
  // Changing the file does nothing by itself: the field holds what the last build read.
  EXPECT_EQ(g.savedBestSolved, 0);
  game::generatePuzzle(g);
  EXPECT_EQ(g.savedBestSolved, 7);
  // With the file gone the next build must go back to 0 and not keep the 7.
  t.p().documents.removeFile("solved.txt");
  game::generatePuzzle(g);
  EXPECT_EQ(g.savedBestSolved, 0);
}

TEST(SceneGenerator, MissingSolvedCountIsLoggedAndTakenAsZero) {
  GameHarness t;
  t.passSplash();
  // Counts exact matches, as other lines may be on the console too. Exactly one means that the
  // start of the game reads the missing file once.
  int lines = 0;
  for (const auto& l : t.h.consoleLines()) {
    if (l == "Could not read scores from \tsolved.txt\t.") ++lines;
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(t.game().savedBestSolved, 0);
}

TEST(SceneGenerator, EachBuildCountsItselfAndEndsTheLastSolveAnimations) {
  GameHarness t;
  t.passSplash();
  game::Game& g = t.game();
  const auto serial = g.puzzleSerial;
  // The first board, built on the way past the splash, has already been counted.
  EXPECT_GE(serial, 1u);
  // Puts a text in slot 3 as if a solve's animation were still running when the next build begins.
  g.dispNumTemp[3] = t.p().display.newText("17", 10, 10, "Arial", 50);
  game::generatePuzzle(g);
  EXPECT_EQ(g.puzzleSerial, serial + 1);
  EXPECT_FALSE(g.dispNumTemp[3]);
}

}  // namespace
