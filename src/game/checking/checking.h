// Answer checking: a finished swipe, target matching, marks, completion.
#pragma once

#include <cstdint>

#include "game/scene/game.h"

namespace game {

// Runs 300 ms after a release over a cell. releasePuzzle is the puzzleSerial
// of the board at the release.
void checkInput(Game& g, std::uint64_t releasePuzzle);
void clearInput(Game& g);
void checkAllSolved(Game& g);
// A new puzzle is being built: the old puzzle's solve animations end now and
// their pending one-shots must not colour the new targets.
void dropSolveAnimations(Game& g);

}  // namespace game
