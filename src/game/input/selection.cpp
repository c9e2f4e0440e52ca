// Growing and shrinking the selection of a swipe. A cell is selected exactly
// when its text shows the selected colour, so every flag change comes with
// its colour.
#include "game/input/board_lines.h"
#include "game/input/input.h"
#include "game/scene/scene.h"

namespace game {

namespace {

void paint(Game& g, int n, const plat::Color& c) {
  // The texts exist from the first puzzle on; before it there is nothing to show.
  if (g.disp[n]) g.disp[n]->setFill(c);
}

void select(Game& g, int n) {
  paint(g, n, kSelectedColor);
  g.dispClicked[n] = true;
}

void unselect(Game& g, int n) {
  paint(g, n, kNormalColor);
  g.dispClicked[n] = false;
}

}  // namespace

void selectStartCell(Game& g, float x, float y) {
  int n = cellAt(g, x, y);
  if (n == 0) return;
  tackSound(g);
  select(g, n);
  g.numClicked[n] = true;
}

bool extendSelection(Game& g, float x, float y) {
  int k = cellAt(g, x, y);
  if (k == 0) return false;
  // The anchor goes by number alone, not by which cell the finger left: the
  // lowest selected cell in line with the finger.
  int s = 1;
  while (s <= kCells && !(g.dispClicked[s] && lines::inLine(s, k))) ++s;
  if (s > kCells) return false;
  int d = lines::step(s, k);
  for (int c = s + d;; c += d) {
    select(g, c);
    if (c == k) break;
  }
  return true;
}

void clearStartLines(Game& g) {
  // A leftover start flag of a lower cell governs over this touch's own.
  int s = 1;
  while (s <= kCells && !g.numClicked[s]) ++s;
  if (s > kCells) return;
  for (int c = 1; c <= kCells; ++c) {
    if (lines::inLine(s, c)) unselect(g, c);
  }
}

void clearSelection(Game& g) {
  for (int n = 1; n <= kCells; ++n) unselect(g, n);
}

}  // namespace game
