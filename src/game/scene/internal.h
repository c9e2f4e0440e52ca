// Pieces of the scene that only the scene's own files call each other by.
#pragma once

#include "game/scene/game.h"

namespace game {

// Sound toggle: attaches the one tap handler that fits the visible image.
void attachSoundToggle(Game& g);
void volOff(Game& g);
void volOn(Game& g);

// The last step of a puzzle build: refresh, rules, pause with their handlers.
void buildTopBar(Game& g);

// Game clock ticks.
void checkMili(Game& g);
void checkSec(Game& g);
void checkMin(Game& g);

// Sound state values.
constexpr float kSoundOn = 0.8f;
constexpr float kSoundOff = 0;

}  // namespace game
