// Target matching and the solve animation of each target.
#include <string>

#include "game/checking/checking.h"
#include "game/scene/scene.h"

namespace game {
namespace {

constexpr std::int64_t kSolveAnimationMs = 800;
constexpr float kPopUpSize = 50;

// The large numbers stand on a grid of their own, a little apart from the
// small target numbers beneath them.
struct PopUpPlace {
  float dx, dy;
};
// Targets stand in rows of 7, 6 and 7, so the index restarts at each row: k = 8 reads kMiddleX[0],
// k = 14 reads kOuterX[0].
PopUpPlace popUpPlace(int k) {
  static constexpr float kOuterX[] = {-110, -78, -46, -14, 18, 50, 82};
  static constexpr float kMiddleX[] = {-95, -65, -31, 1, 33, 65};
  if (k <= 7) return {kOuterX[k - 1], -110};
  if (k <= 13) return {kMiddleX[k - 8], -90};
  return {kOuterX[k - 14], -70};
}

// Runs when the one-shot fires; the small target number takes the solved colour only now, after
// the large one is gone.
void normalSolved(Game& g, int k) {
  g.p.display.remove(g.dispNumTemp[k]);
  g.normalDispTimer[k].reset();
  if (g.dispNum[k]) g.dispNum[k]->setFill(kSolvedColor);
}

void animateSolved(Game& g, int k) {
  clickSound(g);
  const PopUpPlace at = popUpPlace(k);
  g.dispNumTemp[k] = g.p.display.newText(std::to_string(g.objNum[k]), g.centerX + at.dx,
                                         g.contentH + at.dy, "Arial", kPopUpSize);
  g.dispNumTemp[k]->setFill(kSolvedColor);
  g.normalDispTimer[k] = g.p.timers.after(kSolveAnimationMs, [&g, k] { normalSolved(g, k); });
}

}  // namespace

// Solves at most one target per call, the lowest-numbered unsolved one, so two targets of equal
// value take two swipes over different segments. A miss clears checkIfmatch, which checkInput set
// beforehand.
void calculateCombi(Game& g, int combiSum, const std::function<void()>& drawFunc) {
  for (int k = 1; k <= kTargets; ++k) {
    if (g.objNum[k] != combiSum || g.objNumIsSolved[k]) continue;
    animateSolved(g, k);
    clearInput(g);
    if (drawFunc) drawFunc();
    // Must precede checkAllSolved, which reads these flags and would otherwise miss the twentieth
    // solve.
    g.objNumIsSolved[k] = true;
    checkAllSolved(g);
    g.roundedRectExists = true;
    return;
  }
  g.checkIfmatch = false;
  clearInput(g);
}

void dropSolveAnimations(Game& g) {
  for (int k = 1; k <= kTargets; ++k) {
    // A one-shot left running would colour target k of the next puzzle, since its callback holds
    // only the number.
    g.p.timers.cancel(g.normalDispTimer[k]);
    g.normalDispTimer[k].reset();
    g.p.display.remove(g.dispNumTemp[k]);
  }
}

}  // namespace game
