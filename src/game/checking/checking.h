// Answer checking: a finished swipe, target matching, marks, completion.
#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/game.h"

namespace game {

// Runs 300 ms after a release over a cell. releasePuzzle is the puzzleSerial
// of the board at the release.
void checkInput(Game& g, std::uint64_t releasePuzzle);
void clearInput(Game& g);
// Puts a digit into the first empty of n1..n6, else over n7.
void addInput(Game& g, int num);
// Solves the first unsolved target worth combiSum; drawFunc (may be empty)
// draws the segment's mark and runs only when a target is solved.
void calculateCombi(Game& g, int combiSum, const std::function<void()>& drawFunc);
void checkAllSolved(Game& g);
// A new puzzle is being built: the old puzzle's solve animations end now and
// their pending one-shots must not colour the new targets.
void dropSolveAnimations(Game& g);

// Segment i's mark: where it lies and how it is turned.
struct MarkGeometry {
  float x = 0, y = 0, w = 0, h = 0, radius = 0, rotation = 0;
};
MarkGeometry markGeometry(const Game& g, int segment);
plat::Color markStroke(int segment);
// Draws rect[i] and sets recta[i].
void drawRect(Game& g, int segment);

}  // namespace game
