#include "game/input/input.h"

namespace game {

namespace {
// Open squares around the cell centres: the gaps between them, and the edges
// themselves, belong to no cell, so a finger between two cells picks neither.
constexpr float kHalfBox = 18;
}  // namespace

int cellAt(const Game& g, float x, float y) {
  for (int n = 1; n <= kCells; ++n) {
    if (g.x[n] - kHalfBox < x && x < g.x[n] + kHalfBox && g.y[n] - kHalfBox < y &&
        y < g.y[n] + kHalfBox) {
      return n;
    }
  }
  return 0;
}

}  // namespace game
