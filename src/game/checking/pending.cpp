// Placeholder until answer checking lands; delete when replaced.
#include "game/checking/checking.h"

namespace game {
void checkInput(Game&, std::uint64_t) {}
void clearInput(Game&) {}
void checkAllSolved(Game&) {}
void dropSolveAnimations(Game&) {}
}  // namespace game
