// The board's screen-wide touch handler.
#pragma once

#include "game/scene/game.h"

namespace game {

void setDispListener(Game& g);     // registers at most once
void removeDispListener(Game& g);  // silent when not registered
// Never ends an event's delivery: controls beneath and listeners after it
// still hear every touch.
bool dispListener1(Game& g, const plat::TouchEvent& e);

// The cell whose hit box holds the point, or 0.
int cellAt(const Game& g, float x, float y);

// The rules of one touch, one phase each.
void selectStartCell(Game& g, float x, float y);
// Whether the event was taken; when not, the move falls back to clearStartLines.
bool extendSelection(Game& g, float x, float y);
void clearStartLines(Game& g);
// A release outside every hit box: all 36 cells unselected, start flags kept.
void clearSelection(Game& g);

}  // namespace game
