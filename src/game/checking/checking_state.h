#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/display.h"
#include "platform/timers.h"

namespace game {

// What answer checking keeps for itself.
struct CheckingState {
  int clickedSum = 0;
  std::array<plat::Obj, 21> dispNumTemp{};        // large solve numbers
  std::array<plat::Timer, 21> normalDispTimer{};  // their 800 ms one-shots
  // The result panel (bgOverlay is shared with the pause overlay).
  plat::Obj bgOverlay, solvedAllText, yourTime, yourBest, solvedPuzzle, newPuzRect, dispNewPuz,
      smallClose;
  std::int64_t timeNowMili = 0;               // the finishing time
  std::optional<std::int64_t> newBestSolved;  // the solved count the panel shows, when known
};

}  // namespace game
