// A finished swipe: which segment the selection forms, and what follows.
#include <string>

#include "game/checking/checking.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"

namespace game {
namespace {

constexpr plat::Color kMessageColor{0.75f, 0.15f, 0.15f, 1};
constexpr float kMessageSize = 14;
constexpr float kMessageDy = -500;
// Between the top bar and the board frame: for content areas too short to
// show a message at kMessageDy.
constexpr float kShortScreenMessageDy = -447;
// Above every segment sum (six nines make 54), so it solves nothing.
constexpr int kNoSegmentSum = 55;

Obj newMessage(Game& g, const std::string& text, float dx, const std::string& align) {
  Obj m = g.p.display.newText(text, g.centerX + dx, g.contentH + kMessageDy, "Arial", kMessageSize,
                              align);
  m->setFill(kMessageColor);
  if (m->bounds().y < 0) m->setPosition(m->x(), g.contentH + kShortScreenMessageDy);
  return m;
}

void paintEvaluated(Game& g, const Segment& s) {
  for (int c : s.cells)
    if (g.disp[c]) g.disp[c]->setFill(kEvaluatedColor);
}

bool applies(const Game& g, const std::array<bool, kCells + 1>& dc, int i) {
  for (int c : segmentTable()[i].cells)
    if (!dc[c]) return false;
  return g.sumTable[i] == g.clickedSum;
}

}  // namespace

void addInput(Game& g, int num) {
  for (int k = 1; k <= 6; ++k) {
    if (g.n[k] == 0) {
      g.n[k] = num;
      return;
    }
  }
  g.n[7] = num;
}

void clearInput(Game& g) {
  for (int c = 1; c <= kCells; ++c) g.dispClicked[c] = false;
  for (int c = 1; c <= kCells; ++c)
    if (g.disp[c]) g.disp[c]->setFill(kNormalColor);
  for (int c = 1; c <= kCells; ++c) g.numClicked[c] = false;
  g.n.fill(0);
}

void checkInput(Game& g, std::uint64_t releasePuzzle) {
  // A swipe released on an earlier board, or falling due while a screen (or
  // the finished board) has the board's handler off, must not act on what
  // is shown now: it only lets go of the selection.
  if (releasePuzzle != g.puzzleSerial || g.dispListenerId == 0) {
    clearInput(g);
    return;
  }

  g.n.fill(0);
  g.p.display.remove(g.dispInvalid);
  g.p.display.remove(g.dispused);

  // The slots keep their seven places, but the sum counts every selected
  // digit: an eighth cell must not hide inside the seventh slot and let a
  // longer selection pass for a segment it merely contains.
  g.clickedSum = 0;
  for (int c = 1; c <= kCells; ++c) {
    if (!g.dispClicked[c]) continue;
    addInput(g, g.r[c]);
    g.clickedSum += g.r[c];
  }
  const std::array<bool, kCells + 1> dc = g.dispClicked;
  int clickedNums = 0;
  for (int k = 1; k <= 7; ++k)
    if (g.n[k] != 0) ++clickedNums;

  int found = 0;
  for (int i = 1; i <= kSegments && !found; ++i)
    if (applies(g, dc, i)) found = i;

  if (found == 0) {
    if (g.clickedSum > 0 && clickedNums >= 2)
      g.dispInvalid = newMessage(g, "invalid input!", -100, "");
    calculateCombi(g, kNoSegmentSum, {});
    clearInput(g);
    return;
  }

  const Segment& seg = segmentTable()[found];
  if (g.used[found]) {
    if (g.checkIfmatch || g.recta[found])
      g.dispused = newMessage(g, "combination already used!", -50, "right");
    clearInput(g);
    paintEvaluated(g, seg);
    return;
  }

  g.used[found] = true;
  g.checkIfmatch = true;
  const int inputSum = g.sumTable[found];
  calculateCombi(g, inputSum, [&g, found] { drawRect(g, found); });
  paintEvaluated(g, seg);
}

}  // namespace game
