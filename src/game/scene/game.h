// The scene-wide state of the one scene "game". Numbered families are arrays
// indexed by the game's own 1-based numbers (slot 0 unused). Each subsystem
// keeps here only what others read or clear; what it alone uses lives in its
// own state struct.
#pragma once

#include <array>
#include <cstdint>

#include "game/checking/checking_state.h"
#include "game/input/input_state.h"
#include "game/screens/screens_state.h"
#include "platform/platform.h"
#include "records/record_store.h"

namespace game {

using plat::Obj;
using plat::Timer;

constexpr int kCells = 36;
constexpr int kTargets = 20;
constexpr int kSegments = 290;

struct Game : InputState, CheckingState, ScreensState {
  explicit Game(plat::Platform& platform)
      : p(platform), stores(platform.documents, platform.console()) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  plat::Platform& p;
  records::Stores stores;  // player, solved, tabim, time_solved

  // ---- layout, taken once when the scene module loads
  float centerX = 0;
  float contentH = 0;

  // ---- the scene's own objects (the 21 of sceneGroup)
  plat::GroupObj sceneGroup;
  Obj background, von, voff;
  std::array<Obj, 19> frameLines{};  // 1..18

  // ---- sounds
  float vol = 0.8f;  // 0.8 on, 0 off
  struct SoundTable {
    plat::SoundId click = 0, tick = 0, tack = 0, solved = 0;
  } soundTable;

  // ---- cells
  std::array<int, kCells + 1> r{};             // digits 1..9
  std::array<float, kCells + 1> x{}, y{};      // cell centres
  std::array<Obj, kCells + 1> disp{};          // cell texts
  std::array<bool, kCells + 1> dispClicked{};  // selection flags
  std::array<bool, kCells + 1> numClicked{};   // start flags
  std::array<int, 8> n{};                      // digit slots n1..n7

  // ---- segments, by segment index
  std::array<int, kSegments + 1> sumTable{};  // digit sums
  std::array<bool, kSegments + 1> used{};     // used flags
  std::array<bool, kSegments + 1> recta{};    // mark flags
  std::array<Obj, kSegments + 1> rect{};      // segment marks

  // ---- targets
  std::array<int, kTargets + 1> objNum{};  // values
  std::array<int, kTargets + 1> objIdx{};  // segment indices
  std::array<Obj, kTargets + 1> dispNum{};
  std::array<bool, kTargets + 1> objNumIsSolved{};
  Obj dispInst;

  // ---- top bar
  Obj refreshBtn, refreshBtnText, rulesBtn, rulesBtnText, pauseBtn, pauseBtnText;

  // ---- messages of answer checking (cleared by the resets)
  Obj dispInvalid, dispused;

  // ---- game-state and route flags
  bool checkIfmatch = false;
  bool roundedRectExists = false;
  bool roundedRectGameOver = false;
  bool fromStartRule = false;
  bool fromYesListener = false;

  // ---- records in play
  std::int64_t savedBestSolved = 0;
  std::int64_t savedBestTime = 0;

  // ---- game clock
  Obj dispTime, dispMili, dispSec, dispMin;
  int countMili = 0, countSec = 0, countMin = 0;
  Timer timerMil, timerSec, timerMin;
  std::int64_t secTicks = 0;  // ticks of timerSec since startTimer
  int lastMiliShown = 0;      // the hundredths value last shown

  // Counts puzzle builds, so a late evaluation or animation can tell that
  // its puzzle is gone.
  std::uint64_t puzzleSerial = 0;
};

}  // namespace game
