// The screens over the board and their handler sets.
#pragma once

#include "game/scene/game.h"

namespace game {

void buildStartMenu(Game& g);    // the 13 objects, no handlers
void buildLaunchPopUp(Game& g);  // with closePopUpListener attached

// Handler sets.
void boardHandlersOn(Game& g);                // preRefresh, rules, pause, then setDispListener
void boardHandlersOff(Game& g);               // the same three off, then removeDispListener
void menuHandlersOn(Game& g, bool yesRules);  // rules handler startYesRules when yesRules
void menuHandlersOff(Game& g);

// Handlers other subsystems attach.
bool preRefresh(Game& g, const plat::TouchEvent& e);
bool rules(Game& g, const plat::TouchEvent& e);
bool pause(Game& g, const plat::TouchEvent& e);
bool tryAgain(Game& g, const plat::TouchEvent& e);
bool removeSolvedDisplay(Game& g, const plat::TouchEvent& e);

}  // namespace game
