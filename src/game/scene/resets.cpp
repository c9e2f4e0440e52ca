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
  for (int n = 1; n <= kCells; ++n) d.remove(g.disp[n]);
  for (int k = 1; k <= kTargets; ++k) d.remove(g.dispNum[k]);
  // A removed button takes its handler with it.
  d.remove(g.pauseBtn);
  d.remove(g.pauseBtnText);
  d.remove(g.rulesBtn);
  d.remove(g.rulesBtnText);
  d.remove(g.refreshBtn);
  d.remove(g.refreshBtnText);
  resetFlags(g);
  d.remove(g.dispInvalid);
  d.remove(g.dispused);
  d.remove(g.dispInst);
}

void cleanRects(Game& g) {
  for (int i = 1; i <= kSegments; ++i) g.recta[i] = false;
  for (int i = 1; i <= kSegments; ++i) g.p.display.remove(g.rect[i]);
}

}  // namespace game
