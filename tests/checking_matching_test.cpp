// Which target a segment's sum solves, and the solve animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checking_board.h"

namespace {

using checking_test::Board;
using checking_test::kTargetColor;
using game::kSolvedColor;

// The first `count` segments whose sum is `sum`.
std::vector<int> segmentsOfSum(const Board& b, int sum, std::size_t count) {
  // Goes up in index order and gives fewer than `count` when the table runs out, so callers check
  // the size before indexing.
  std::vector<int> found;
  for (int i = 1; i <= game::kSegments && found.size() < count; ++i)
    if (b.g.sumTable[i] == sum) found.push_back(i);
  return found;
}

int clicks(const Board& b) {
  int n = 0;
  for (const auto& f : b.h.soundFiles()) n += f == "click.mp3";
  return n;
}

TEST(CheckingMatching, EqualTargetsAreSolvedOneSegmentEachLowestFirst) {
  Board b;
  // List positions count from 1, which puts the two 12s in targets 3 and 9.
  b.setTargets({0, 0, 12, 0, 0, 0, 0, 0, 12});
  const auto segs = segmentsOfSum(b, 12, 3);
  ASSERT_EQ(segs.size(), 3u);

  b.swipeSegment(segs[0]);
  EXPECT_TRUE(b.g.objNumIsSolved[3]);
  EXPECT_FALSE(b.g.objNumIsSolved[9]);
  ASSERT_TRUE(b.shown(b.g.dispNumTemp[3]));
  EXPECT_EQ(b.g.dispNumTemp[3]->text(), "12");
  EXPECT_FLOAT_EQ(b.g.dispNumTemp[3]->x(), 160 - 46);
  EXPECT_FLOAT_EQ(b.g.dispNumTemp[3]->y(), 570 - 110);
  EXPECT_EQ(b.g.dispNumTemp[3]->fontSize(), 50);
  EXPECT_EQ(b.g.dispNumTemp[3]->font(), "Arial");
  EXPECT_EQ(b.g.dispNumTemp[3]->fill(), kSolvedColor);

  b.swipeSegment(segs[1]);
  EXPECT_TRUE(b.g.objNumIsSolved[9]);
  ASSERT_TRUE(b.shown(b.g.dispNumTemp[9]));
  EXPECT_FLOAT_EQ(b.g.dispNumTemp[9]->x(), 160 - 65);
  EXPECT_FLOAT_EQ(b.g.dispNumTemp[9]->y(), 570 - 90);

  // A third segment of the same sum finds only solved targets.
  b.swipeSegment(segs[2]);
  // A segment is marked used even when its sum solves nothing, but it gets no outline and no
  // click; the two clicks come from the first two swipes.
  EXPECT_FALSE(b.g.checkIfmatch);
  EXPECT_TRUE(b.g.used[segs[2]]);
  EXPECT_FALSE(b.g.recta[segs[2]]);
  EXPECT_EQ(clicks(b), 2);
  // ...and stays used.
  b.swipeSegment(segs[2]);
  EXPECT_TRUE(b.g.used[segs[2]]);
  EXPECT_FALSE(b.g.recta[segs[2]]);
}

TEST(CheckingMatching, ValueAloneDecidesNotTheTargetsOwnSegment) {
  Board b;
  b.setTargets({b.sumOf("hv12")});
  // Set after setTargets so that target 1 names a segment other than the one swiped. Matching by
  // segment instead of by sum would leave it unsolved.
  b.g.objIdx[1] = checking_test::segment("vh3036");
  b.swipe("hv12");
  EXPECT_TRUE(b.g.objNumIsSolved[1]);
}

TEST(CheckingMatching, PopUpNumbersStandOnTheirOwnGrid) {
  struct Place {
    int k;
    float dx, dy;
  };
  // These are the first and last numbers of each row, 1 to 7, 8 to 13 and 14 to 20, plus one inner
  // number in the first two rows. The pairs 7, 8 and 13, 14 catch a row change at the wrong index.
  const Place places[] = {{1, -110, -110}, {4, -14, -110}, {7, 82, -110},   {8, -95, -90},
                          {12, 33, -90},   {13, 65, -90},  {14, -110, -70}, {20, 82, -70}};
  Board b;
  std::vector<int> values;
  // Target k is worth k + 1, so all values differ and a sum of k + 1 can solve only target k: 21
  // solves target 20.
  for (int k = 1; k <= game::kTargets; ++k) values.push_back(k + 1);
  b.setTargets(values);
  for (const Place p : places) {
    SCOPED_TRACE(p.k);
    game::calculateCombi(b.g, p.k + 1, {});
    ASSERT_TRUE(b.g.objNumIsSolved[p.k]);
    EXPECT_FLOAT_EQ(b.g.dispNumTemp[p.k]->x(), 160 + p.dx);
    EXPECT_FLOAT_EQ(b.g.dispNumTemp[p.k]->y(), 570 + p.dy);
  }
}

TEST(CheckingMatching, TheLargeNumberGoesAndTheTargetTurnsGreenAfter800ms) {
  Board b;
  b.setTargets({b.sumOf("hv12")});
  b.swipe("hv12");
  ASSERT_TRUE(b.g.objNumIsSolved[1]);
  // 799 and then 1 more pins the end to exactly 800 ms: the target keeps its old colour until the
  // large number goes.
  b.h.advance(799);
  EXPECT_TRUE(b.shown(b.g.dispNumTemp[1]));
  EXPECT_EQ(b.g.dispNum[1]->fill(), kTargetColor);
  b.h.advance(1);
  EXPECT_FALSE(b.g.dispNumTemp[1]);
  EXPECT_EQ(b.g.dispNum[1]->fill(), kSolvedColor);
}

TEST(CheckingMatching, ASumThatSolvesNothingChangesNoTarget) {
  Board b;
  b.setTargets({b.sumOf("hv12")});
  b.swipe("hv12");
  // The solving swipe has already made sounds; clearing them lets the empty list below speak for
  // the second swipe alone.
  b.h.clearSounds();
  // Row 2: 9 5 1 6 2 7, so hv1011 has hv12's sum of 8.
  ASSERT_EQ(b.sumOf("hv1011"), b.sumOf("hv12"));
  b.swipe("hv1011");
  EXPECT_FALSE(b.g.checkIfmatch);
  EXPECT_TRUE(b.g.used[checking_test::segment("hv1011")]);
  EXPECT_TRUE(b.h.soundFiles().empty());
  EXPECT_FALSE(b.g.dispNumTemp[2]);
  for (int c = 1; c <= game::kCells; ++c) EXPECT_FALSE(b.g.dispClicked[c]);

  // The no-segment sum is above every target.
  std::vector<int> all(game::kTargets, 54);
  // Target 1 was solved above, so the loop below also depends on setTargets clearing its solved
  // flag.
  b.setTargets(all);
  game::calculateCombi(b.g, 55, {});
  for (int k = 1; k <= game::kTargets; ++k) EXPECT_FALSE(b.g.objNumIsSolved[k]);
}

TEST(CheckingMatching, TheTwentiethSolveOrderOfEffects) {
  Board b;
  b.targetFirstSegments();
  // Solves nineteen, one short of the result panel.
  for (int i = 1; i < game::kTargets; ++i) b.swipeSegment(i);
  ASSERT_FALSE(b.g.roundedRectGameOver);
  b.h.advance(1000);  // earlier animations are over
  b.h.clearSounds();

  b.swipeSegment(game::kTargets);
  const auto sounds = b.h.soundFiles();
  ASSERT_EQ(sounds, (std::vector<std::string>{"click.mp3", "solved.mp3"}));
  EXPECT_EQ(b.h.sounds()[1].channel, 10);

  // Equal sums go to the lowest open target, so the last swipe need not solve number 20. The 1000
  // ms above outlasts the 800 ms animations, which leaves one large number to find.
  int k20 = 0;  // the target this swipe solved
  for (int k = 1; k <= game::kTargets; ++k)
    if (b.g.dispNumTemp[k]) k20 = k;
  ASSERT_NE(k20, 0);
  // The large number, then the mark, then the result panel above both.
  const int popUp = b.drawIndex(b.g.dispNumTemp[k20]);
  const int mark = b.drawIndex(b.g.rect[game::kTargets]);
  const int panel = b.drawIndex(b.g.bgOverlay);
  // The mark is drawn directly after the large number, while the panel may have other objects
  // between it and the mark.
  EXPECT_EQ(mark, popUp + 1);
  EXPECT_GT(panel, mark);
  EXPECT_TRUE(b.g.roundedRectExists);
  EXPECT_TRUE(b.g.roundedRectGameOver);

  // The animation runs on under the result panel: the target changes colour but stays below the
  // overlay.
  b.h.advance(800);
  EXPECT_FALSE(b.g.dispNumTemp[k20]);
  EXPECT_EQ(b.g.dispNum[k20]->fill(), kSolvedColor);
  EXPECT_LT(b.drawIndex(b.g.dispNum[k20]), b.drawIndex(b.g.bgOverlay));
}

TEST(CheckingMatching, ANewPuzzleEndsTheOldAnimationsAtOnce) {
  Board b;
  b.setTargets({b.sumOf("hv12"), b.sumOf("hv23")});
  b.swipe("hv12");
  b.h.advance(300);
  b.swipe("hv23");
  // Now 500 ms after the first solve and 200 ms after the second, both animations are still
  // running, with 300 and 600 ms to go.
  b.h.advance(200);

  game::dropSolveAnimations(b.g);
  b.setTargets({b.sumOf("hv12"), b.sumOf("hv23")});  // the new puzzle's targets
  EXPECT_FALSE(b.g.dispNumTemp[1]);
  EXPECT_FALSE(b.g.dispNumTemp[2]);
  // An empty handle does not prove that the object left the stage, so the stage is searched for
  // the large font size as well.
  for (const auto& e : b.h.stage()) {
    if (e.kind == plat::Kind::Text) {
      EXPECT_NE(e.obj->fontSize(), 50) << "a large number is left";
    }
  }

  // Runs well past both old end times; a timer left alive would turn the new puzzle's targets 1
  // and 2 green.
  b.h.advance(2000);
  EXPECT_EQ(b.g.dispNum[1]->fill(), kTargetColor);
  EXPECT_EQ(b.g.dispNum[2]->fill(), kTargetColor);
}

}  // namespace
