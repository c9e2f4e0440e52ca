// What a puzzle leaves behind, cleared on the way to the next one. Removing
// an object that is not there does nothing, and these rely on that.
#include "game/scene/scene.h"

namespace game {

void resetFlags(Game& g) {
  for (int n = 1; n <= kCells; ++n) g.dispClicked[n] = false;
  for (int k = 1; k <= kTargets; ++k) g.objNumIsSolved[k] = false;
  g.fromStartRule = false;
  g.fromYesListener = false;
  for (int i = 1; i <= 7; ++i) g.n[i] = 0;
}

void resetUsed(Game& g) {
  g.checkIfmatch = false;
  for (int i = 1; i <= kSegments; ++i) g.used[i] = false;
}

void cleanDisplay(Game& g) {
  auto& d = g.p.display;
  // Latest made first: each then leaves from the end of the stage, and
  // nothing behind it has to move up.
  // A removed button takes its handler with it.
  d.remove(g.pauseBtnText);
  d.remove(g.pauseBtn);
  d.remove(g.rulesBtnText);
  d.remove(g.rulesBtn);
  d.remove(g.refreshBtnText);
  d.remove(g.refreshBtn);
  for (int k = kTargets; k >= 1; --k) d.remove(g.dispNum[k]);
  d.remove(g.dispInst);
  for (int n = kCells; n >= 1; --n) d.remove(g.disp[n]);
  resetFlags(g);
  d.remove(g.dispInvalid);
  d.remove(g.dispused);
}

void cleanRects(Game& g) {
  for (int i = 1; i <= kSegments; ++i) {
    g.recta[i] = false;
    g.p.display.remove(g.rect[i]);
  }
}

}  // namespace game
