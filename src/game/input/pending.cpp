// Placeholder until the board's touch handler lands; delete when replaced.
#include "game/input/input.h"

namespace game {
void setDispListener(Game&) {}
void removeDispListener(Game&) {}
bool dispListener1(Game&, const plat::TouchEvent&) { return false; }
void clearSelection(Game&) {}
int cellAt(const Game&, float, float) { return 0; }
}  // namespace game
