// The result panel's two controls: "try again" and the close icon that
// leaves the finished board.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

namespace {
constexpr const char* kTipText = "Tap \"refresh\" to start new puzzle.";
constexpr float kTipDx = -20, kTipDy = -500, kTipSize = 16;
// Between the top bar and the board frame, where the messages of answer
// checking also go on content areas too short for kTipDy.
constexpr float kShortScreenTipDy = -447;

void removeResultPanel(Game& g) {
  auto& d = g.p.display;
  d.remove(g.newPuzRect);
  d.remove(g.dispNewPuz);
  d.remove(g.bgOverlay);
  d.remove(g.yourTime);
  d.remove(g.yourBest);
  d.remove(g.solvedPuzzle);
  d.remove(g.solvedAllText);
  d.remove(g.smallClose);
}
}  // namespace

bool tryAgain(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.dispMili);
  d.remove(g.dispSec);
  d.remove(g.dispMin);
  removeResultPanel(g);
  g.roundedRectExists = false;
  g.roundedRectGameOver = false;
  cleanRects(g);
  generatePuzzle(g);
  buildStartMenu(g);
  boardHandlersOff(g);
  menuHandlersOn(g, false);
  return false;
}

bool removeSolvedDisplay(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  removeResultPanel(g);
  // The finished board answers "refresh" alone.
  attach(g, g.refreshBtn, preRefresh);
  g.restartTip =
      newScreenText(g, kTipText, g.centerX + kTipDx, g.contentH + kTipDy, kTipSize, kSolvedColor);
  if (g.restartTip->bounds().y < 0)
    g.restartTip->setPosition(g.restartTip->x(), g.contentH + kShortScreenTipDy);
  return false;
}

}  // namespace game
