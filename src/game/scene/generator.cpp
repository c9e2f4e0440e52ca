// Dealing a new puzzle: 36 digits, the segment sums, 20 targets drawn from 20
// different segments, the board's touch handler and the top bar.
#include <cstdint>
#include <string>

#include "game/checking/checking.h"
#include "game/input/input.h"
#include "game/scene/internal.h"
#include "game/scene/layout.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"

namespace game {

namespace {

constexpr const char* kFont = "Arial";
constexpr float kDigitSize = 32;
constexpr float kTargetSize = 20;
constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};
constexpr float kInstSize = 11;
constexpr plat::Color kInstColor{0.2f, 0.15f, 0.2f, 1};
constexpr const char* kInstText =
    "Swipe to add numbers on the table above. The sum must \nmatch a number on the box below. "
    "Solve the numbers below.";

struct Draw {
  int objIdx = 0;
  int objNum = 0;
};

int gNum(Game& g) { return g.p.random.upTo(9); }

// Uniform over segments, not over values.
Draw generateSum(Game& g) {
  Draw d;
  d.objIdx = g.p.random.upTo(kSegments);
  d.objNum = g.sumTable[d.objIdx];
  return d;
}

void makeTargetText(Game& g, int k) {
  g.dispNum[k] = g.p.display.newText(std::to_string(g.objNum[k]), g.centerX + layout::targetDx(k),
                                     g.contentH + layout::targetDy(k), kFont, kTargetSize);
  g.dispNum[k]->setFill(kTargetColor);
}

bool drawnBefore(const Game& g, int k, int idx) {
  for (int j = 1; j < k; ++j) {
    if (g.objIdx[j] == idx) return true;
  }
  return false;
}

void drawTarget(Game& g, int k) {
  for (;;) {
    const Draw d = generateSum(g);
    g.objIdx[k] = d.objIdx;
    g.objNum[k] = d.objNum;
    makeTargetText(g, k);
    if (k == 1 || !drawnBefore(g, k, d.objIdx)) return;
    // A segment may carry one target only: draw again.
    g.objIdx[k] = 0;
    g.objNum[k] = 0;
    g.p.display.remove(g.dispNum[k]);
  }
}

}  // namespace

void generatePuzzle(Game& g) {
  ++g.puzzleSerial;
  dropSolveAnimations(g);
  cleanDisplay(g);
  resetFlags(g);
  resetUsed(g);

  g.savedBestSolved = g.stores.solved.load().value_or(0);

  // The builder clears the last puzzle's marks itself, so that a new board
  // is clean however it is reached; the flag stays its callers' business.
  if (g.roundedRectExists) cleanRects(g);

  for (int n = 1; n <= kCells; ++n) g.r[n] = gNum(g);
  for (int n = 1; n <= kCells; ++n) {
    g.x[n] = g.centerX + layout::cellDx(n);
    g.y[n] = g.contentH + layout::cellDy(n);
  }
  for (int n = 1; n <= kCells; ++n) {
    g.disp[n] = g.p.display.newText(std::to_string(g.r[n]), g.x[n], g.y[n], kFont, kDigitSize);
    g.disp[n]->setFill(kNormalColor);
  }

  g.sumTable = segmentSums(g.r);

  g.dispInst =
      g.p.display.newText(kInstText, g.centerX, g.contentH + layout::kInstDy, kFont, kInstSize);
  g.dispInst->setFill(kInstColor);

  for (int k = 1; k <= kTargets; ++k) drawTarget(g, k);

  setDispListener(g);
  buildTopBar(g);
}

}  // namespace game
