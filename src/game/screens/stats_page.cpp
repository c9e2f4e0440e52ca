// The stats page: what the record stores hold, and the way to the leaderboard.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

bool startStatsListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  return false;
}

bool closeStatsListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  return false;
}

}  // namespace game
