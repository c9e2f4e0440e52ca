// The scripted player sees only the stage; here what it reads is held
// against what the game dealt, so a misreading cannot pass for a game fault.
#include <gtest/gtest.h>

#include <set>

#include "game/scene/segments.h"
#include "support/game_harness.h"
#include "support/scripted_player.h"

namespace {

using namespace testsupport::player;

// Completeness is asserted first, since comparing a board that was read only in part would give
// misleading mismatches.
TEST(PlayerReading, TheBoardReadsAsTheGameDealtIt) {
  testsupport::GameHarness gh;
  gh.toBoard();
  const game::Game& g = gh.game();
  const BoardView v = readBoard(gh.h);
  ASSERT_TRUE(v.complete()) << v.describe();
  for (int c = 1; c <= kCells; ++c) EXPECT_EQ(v.digit[c], g.r[c]) << "cell " << c;
  for (int k = 1; k <= kTargets; ++k) {
    EXPECT_EQ(v.target[k].value, g.objNum[k]) << "target " << k;
    EXPECT_FALSE(v.target[k].solved) << "target " << k;
  }
}

TEST(PlayerReading, ASolvedTargetReadsSolvedOnceItsAnimationIsOver) {
  testsupport::GameHarness gh;
  gh.toBoard();
  const game::Game& g = gh.game();
  const auto& cells = game::segmentTable()[g.objIdx[1]].cells;
  swipeCells(gh.h, cells);
  // The read must wait for both the evaluation and the animation to pass before the target counts
  // as solved.
  gh.h.advance(kEvaluationMs + kSolveAnimationMs);
  const BoardView v = readBoard(gh.h);
  EXPECT_EQ(v.unsolved(), kTargets - 1) << v.describe();
  // The solved target is looked for by its value in all slots. Together with the unsolved count
  // this shows that exactly one is solved and that it carries the number of the first target.
  int solvedWithTheValue = 0;
  for (int k = 1; k <= kTargets; ++k)
    solvedWithTheValue += v.target[k].solved && v.target[k].value == g.objNum[1];
  EXPECT_EQ(solvedWithTheValue, 1) << v.describe();
}

// Sets make the order of the runs irrelevant, but the order of cells within a run still has to
// match. The size is checked on the list itself, because a set would hide a duplicate.
TEST(PlayerReading, TheStraightRunsAreTheGamesSegments) {
  std::set<std::vector<int>> game, player;
  for (int i = 1; i <= game::kSegments; ++i) game.insert(game::segmentTable()[i].cells);
  for (const auto& run : straightRuns()) player.insert(run);
  EXPECT_EQ(straightRuns().size(), std::size_t(game::kSegments));
  EXPECT_EQ(player, game);
}

// Entries with equal counts are left out, so the 36 texts do not appear. The line gives the
// present count first, then the fresh one, which is 0 for an entry the fresh stage lacks.
TEST(PlayerReading, AStageDifferenceNamesWhatIsLeftOver) {
  const std::map<std::string, int> fresh{{"text \"#\" at 1,1", 36}};
  EXPECT_EQ(stageDifference(fresh, fresh), "");
  const std::string d =
      stageDifference(fresh, {{"text \"#\" at 1,1", 36}, {"image \"close.png\" at 2,2", 1}});
  EXPECT_EQ(d, "  1 (fresh: 0) x image \"close.png\" at 2,2\n");
}

}  // namespace
