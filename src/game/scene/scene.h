// What the game scene offers the other subsystems: the puzzle build and its
// resets, the clock, the sounds, and the shared drawing helpers.
#pragma once

#include <cstdint>
#include <string>

#include "game/scene/game.h"

namespace game {

// Colours shared across subsystems.
constexpr plat::Color kNormalColor{0.35f, 0.25f, 0.15f, 1};
constexpr plat::Color kSelectedColor{0.15f, 0.35f, 0.85f, 1};
constexpr plat::Color kEvaluatedColor{0.55f, 0.3f, 0.15f, 1};
constexpr plat::Color kSolvedColor{0.1f, 0.6f, 0.1f, 1};

// The scene "game" is registered with the scene manager; entering it loads
// the module (builds the Game), then create and show run.
void registerGameScene(plat::Platform& p);
// The Game of the entered scene, or null before it is entered.
Game* currentGame(plat::Platform& p);

// Puzzle build and resets.
void generatePuzzle(Game& g);
void resetFlags(Game& g);
void resetUsed(Game& g);
void cleanDisplay(Game& g);
void cleanRects(Game& g);

// Game clock.
void startTimer(Game& g);
void pauseClock(Game& g);   // timerMil, timerSec, timerMin in this order
void resumeClock(Game& g);  // the same order
void cancelClock(Game& g);  // cancels the three and forgets them
// Milliseconds since startTimer as completion stores it: never negative.
std::int64_t finishingTime(const Game& g);

// Sound effects.
void clickSound(Game& g);
void tickSound(Game& g);
void tackSound(Game& g);
void solvedSound(Game& g);

// Shared helpers.
struct Button {
  Obj rect, label;
};
struct ButtonStyle {
  plat::Color stroke{0.6f, 0.35f, 0.15f, 1};
  plat::Color labelFill{0.35f, 0.25f, 0.15f, 1};
};
// A rounded rectangle (radius 6, stroke width 1, white at alpha 0.2) and its
// label; the handler goes on the rectangle.
Button newButton(Game& g, float x, float y, float w, float h, const std::string& label,
                 float labelX, float labelY, float fontSize, ButtonStyle style = {});
// "bg_overlay.png" at (centerX, contentH - 300).
Obj newOverlayBackdrop(Game& g);
// "background.jpg" at the content centre.
Obj newFullBackdrop(Game& g);
// label + h ":h  " m minSep s "." c "s"  (minSep ":min  " or ":min   ").
std::string timeDisplay(const std::string& label, std::int64_t ms,
                        const std::string& minSep = ":min  ");

}  // namespace game
