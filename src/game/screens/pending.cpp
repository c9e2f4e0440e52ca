// Placeholder until the screens land; delete when replaced.
#include "game/screens/screens.h"

namespace game {
// Do-nothing definitions for functions the screens offer: no menu or pop-up is built and no
// handler is attached or detached.
void buildStartMenu(Game&) {}
void buildLaunchPopUp(Game&) {}
void boardHandlersOn(Game&) {}
void boardHandlersOff(Game&) {}
void menuHandlersOn(Game&, bool) {}
void menuHandlersOff(Game&) {}
// False in every phase, so the touch is not claimed from whatever lies beneath.
bool preRefresh(Game&, const plat::TouchEvent&) { return false; }
bool rules(Game&, const plat::TouchEvent&) { return false; }
bool pause(Game&, const plat::TouchEvent&) { return false; }
bool tryAgain(Game&, const plat::TouchEvent&) { return false; }
bool removeSolvedDisplay(Game&, const plat::TouchEvent&) { return false; }
}  // namespace game
