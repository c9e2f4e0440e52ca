// The game's own work per move: dealing a puzzle, evaluating a swipe, and a
// whole swipe from the first touch to its evaluation, on the headless backend
// with the window's font measuring the texts.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/support/game_harness.h"
#include "game/checking/checking.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"
#include "targets.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::GameHarness;

// A game over a playable board whose clock stands still, so no tick falls
// into what is measured.
struct Board {
  GameHarness gh;
  game::Game& g;
  Board() : g((gh.toBoard(), gh.game())) { game::pauseClock(g); }
};

void seconds(benchmark::State& state, Clock::time_point t0, Clock::time_point t1) {
  state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
}

void BM_GeneratePuzzle(benchmark::State& state) {
  Board b;
  for (auto _ : state) {
    game::generatePuzzle(b.g);
    // The window takes the damage every frame; here it would pile up.
    b.g.p.display.takeDamage();
  }
}
BENCHMARK(BM_GeneratePuzzle);
benchfig::HeldTo generateTarget("BM_GeneratePuzzle", {"generatePuzzle", 20, "us"});

// Target k's own segment selected, then evaluated: the target is solved (its
// mark drawn, its solve animation started). Undone outside the timing.
void BM_CheckInputSolving(benchmark::State& state) {
  Board b;
  game::Game& g = b.g;
  int k = 0;
  for (auto _ : state) {
    k = k % game::kTargets + 1;
    const int segment = g.objIdx[k];
    for (int c : game::segmentTable()[segment].cells) g.dispClicked[c] = true;
    auto t0 = Clock::now();
    game::checkInput(g, g.puzzleSerial);
    auto t1 = Clock::now();
    seconds(state, t0, t1);
    g.used[segment] = false;
    g.recta[segment] = false;
    g.p.display.remove(g.rect[segment]);
    game::dropSolveAnimations(g);
    g.objNumIsSolved.fill(false);
    g.p.display.takeDamage();
    b.gh.h.clearSounds();
  }
}
BENCHMARK(BM_CheckInputSolving)->UseManualTime();
benchfig::HeldTo checkTarget("BM_CheckInputSolving/manual_time",
                             {"checkInput, a swipe that solves a target", 2, "us"});

// Three cells that form no segment: "invalid input!".
void BM_CheckInputInvalid(benchmark::State& state) {
  Board b;
  game::Game& g = b.g;
  for (auto _ : state) {
    for (int c : {1, 2, 9}) g.dispClicked[c] = true;
    auto t0 = Clock::now();
    game::checkInput(g, g.puzzleSerial);
    auto t1 = Clock::now();
    seconds(state, t0, t1);
    g.p.display.takeDamage();
  }
}
BENCHMARK(BM_CheckInputInvalid)->UseManualTime();
benchfig::HeldTo invalidTarget("BM_CheckInputInvalid/manual_time",
                               {"checkInput, a swipe that forms no segment", 2, "us"});

// Touches over an unsolved target's segment (began, a move over each cell,
// ended), then the 300 ms to its evaluation. A fresh board after 19, so no
// swipe finishes the puzzle.
void BM_SwipeToEvaluation(benchmark::State& state) {
  Board b;
  game::Game& g = b.g;
  int solved = 0;
  for (auto _ : state) {
    int k = 1;
    while (g.objNumIsSolved[k]) ++k;
    const auto& cells = game::segmentTable()[g.objIdx[k]].cells;
    auto t0 = Clock::now();
    b.gh.swipe(cells.front(), cells.back());
    b.gh.h.advance(300);
    auto t1 = Clock::now();
    seconds(state, t0, t1);
    g.p.display.takeDamage();
    b.gh.h.clearSounds();
    if (++solved == game::kTargets - 1) {
      // As "refresh" does it.
      game::cleanRects(g);
      game::generatePuzzle(g);
      solved = 0;
    }
  }
}
BENCHMARK(BM_SwipeToEvaluation)->UseManualTime();
benchfig::HeldTo swipeTarget("BM_SwipeToEvaluation/manual_time",
                             {"one swipe, first touch to evaluation", -1, "us"});

}  // namespace
