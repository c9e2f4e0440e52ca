// The board's screen-wide touch handler.
#pragma once

#include "game/scene/game.h"

namespace game {

void setDispListener(Game& g);     // registers at most once
void removeDispListener(Game& g);  // silent when not registered
bool dispListener1(Game& g, const plat::TouchEvent& e);
void clearSelection(Game& g);
// The cell whose hit box holds the point, or 0.
int cellAt(const Game& g, float x, float y);

}  // namespace game
