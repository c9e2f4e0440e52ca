// Placeholder until the game scene lands; delete when replaced.
#include "game/scene/scene.h"
#include "game/scene/segments.h"

namespace game {
// Do-nothing definitions for functions declared in scene.h and segments.h, so that their callers
// link. No scene is registered, no clock runs and no sound plays; whatever returns a value gives
// null, zero or an empty object.
void registerGameScene(plat::Platform&) {}
Game* currentGame(plat::Platform&) { return nullptr; }
void generatePuzzle(Game&) {}
void resetFlags(Game&) {}
void resetUsed(Game&) {}
void cleanDisplay(Game&) {}
void cleanRects(Game&) {}
void startTimer(Game&) {}
void pauseClock(Game&) {}
void resumeClock(Game&) {}
void cancelClock(Game&) {}
std::int64_t finishingTime(const Game&) { return 0; }
void clickSound(Game&) {}
void tickSound(Game&) {}
void tackSound(Game&) {}
void solvedSound(Game&) {}
Button newButton(Game&, float, float, float, float, const std::string&, float, float, float,
                 ButtonStyle) {
  return {};
}
Obj newOverlayBackdrop(Game&) { return {}; }
Obj newFullBackdrop(Game&) { return {}; }
std::string timeDisplay(const std::string&, std::int64_t, const std::string&) { return {}; }
const std::array<Segment, 291>& segmentTable() {
  // Static, so the returned reference stays valid after the call; slots 0 to 290 all hold an empty
  // name and no cells.
  static std::array<Segment, 291> t;
  return t;
}
}  // namespace game
