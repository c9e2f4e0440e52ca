// A whole game on the headless backend, for scenarios: start-up, the splash,
// the launch pop-up, "start game", and swipes over the board by cell number.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app.h"
#include "game/scene/game.h"
#include "game/scene/layout.h"
#include "game/scene/scene.h"
#include "harness.h"
#include "platform/headless/headless.h"

namespace testsupport {

// A fixed calendar time: the random numbers are seeded from it, so every
// scenario built on it sees the same boards.
constexpr std::int64_t kFixedCalendarSeconds = 1700000000;

inline plat::headless::Options gameOptions(std::int64_t calendarSeconds = kFixedCalendarSeconds) {
  plat::headless::Options o;
  o.calendarSeconds = calendarSeconds;
  return o;
}

class GameHarness {
  std::unique_ptr<plat::headless::Headless> owned_;  // before h, which refers to it

 public:
  static constexpr std::int64_t kSplashMs = 1500;

  explicit GameHarness(plat::headless::Options opts = gameOptions())
      : owned_(testing_support::makeHeadless(std::move(opts))), h(*owned_) {
    game::registerGameScene(p());
    appMain(p());
  }

  plat::headless::Headless& h;

  plat::Platform& p() { return h.platform(); }
  // Valid once the splash is over.
  game::Game& game() { return *game::currentGame(p()); }

  // The splash stays 1500 ms; then the scene is entered.
  void passSplash() { h.advance(kSplashMs); }
  // "close" on the launch pop-up acts when the touch ends.
  void closeLaunchPopUp() { tapAt(0, -210); }
  // "start game" on the start menu acts when the touch ends.
  void startGame() { tapAt(0, -382); }
  // From launch to a running clock over a playable board.
  void toBoard() {
    passSplash();
    closeLaunchPopUp();
    startGame();
  }

  float centerX() { return p().display.contentCenterX(); }
  float contentH() { return float(p().display.contentHeight()); }
  // The point (centerX + dx, contentH + dy), as the game places things.
  std::pair<float, float> at(float dx, float dy) { return {centerX() + dx, contentH() + dy}; }
  void tapAt(float dx, float dy) {
    auto [x, y] = at(dx, dy);
    h.tap(x, y);
  }

  // The centre of cell n (1..36), where its digit stands.
  std::pair<float, float> cellCentre(int n) {
    return at(game::layout::cellDx(n), game::layout::cellDy(n));
  }

  // A swipe from cell a to cell b through every cell between them on a
  // straight line (only the two ends when they are not on one). Answer
  // checking runs 300 ms after it; advance the clock to see its outcome.
  void swipe(int a, int b) {
    std::vector<std::pair<float, float>> points;
    for (int cell : cellsBetween(a, b)) points.push_back(cellCentre(cell));
    h.drag(points);
  }

  static std::vector<int> cellsBetween(int a, int b) {
    if (a == b) return {a};
    const int dr = (b - 1) / 6 - (a - 1) / 6, dc = (b - 1) % 6 - (a - 1) % 6;
    if (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc)) return {a, b};
    const int steps = std::max(std::abs(dr), std::abs(dc));
    const int step = (dr > 0 ? 6 : dr < 0 ? -6 : 0) + (dc > 0 ? 1 : dc < 0 ? -1 : 0);
    std::vector<int> cells;
    for (int i = 0; i <= steps; ++i) cells.push_back(a + i * step);
    return cells;
  }
};

}  // namespace testsupport
