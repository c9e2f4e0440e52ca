// The straight lines of the 6 x 6 board, by cell number (1 to 36, row by row).
#pragma once

namespace game::lines {

constexpr int row(int n) { return (n - 1) / 6; }
constexpr int column(int n) { return (n - 1) % 6; }

// On one row, column or diagonal, at any distance; a cell is not in line
// with itself.
constexpr bool inLine(int a, int b) {
  if (a == b) return false;
  int dr = row(b) - row(a), dc = column(b) - column(a);
  return dr == 0 || dc == 0 || dr == dc || dr == -dc;
}

// The change of cell number per step from a towards b (in line with a).
constexpr int step(int a, int b) {
  int dr = row(b) - row(a), dc = column(b) - column(a);
  return 6 * ((dr > 0) - (dr < 0)) + ((dc > 0) - (dc < 0));
}

}  // namespace game::lines
