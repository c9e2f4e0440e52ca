// The three handler sets. Screens over the board are plain pictures; what
// makes them modal is that each one takes away the handlers of what it
// covers and the one that closes it gives them back.
#include "game/input/input.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

void boardHandlersOn(Game& g) {
  attach(g, g.refreshBtn, preRefresh);
  attach(g, g.rulesBtn, rules);
  attach(g, g.pauseBtn, pause);
  setDispListener(g);
}

void boardHandlersOff(Game& g) {
  detach(g.refreshBtn);
  detach(g.rulesBtn);
  detach(g.pauseBtn);
  removeDispListener(g);
}

void menuHandlersOn(Game& g, bool yesRules) {
  attach(g, g.startGame, startListener);
  attach(g, g.startRules, yesRules ? startYesRules : startRulesListener);
  attach(g, g.startStats, startStatsListener);
  attach(g, g.rateUs, rateUsListener);
}

void menuHandlersOff(Game& g) {
  detach(g.startGame);
  detach(g.startRules);
  detach(g.startStats);
  detach(g.rateUs);
}

void pauseHandlersOn(Game& g) {
  attach(g, g.resumeGame, resumeListener);
  attach(g, g.rateOnPause, rateOnPauseListener);
}

void pauseHandlersOff(Game& g) {
  detach(g.resumeGame);
  detach(g.rateOnPause);
}

}  // namespace game
