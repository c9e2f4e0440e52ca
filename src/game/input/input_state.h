#pragma once

#include "platform/input.h"

namespace game {

// What only the board's touch handler keeps.
struct InputState {
  plat::ListenerId dispListenerId = 0;  // 0 while not registered
};

}  // namespace game
