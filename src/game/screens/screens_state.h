#pragma once

#include "platform/display.h"

namespace game {

// The screens' objects.
struct ScreensState {
  // start menu
  plat::Obj startOverlay, startGame, startGameText, startRules, startRulesText, startStats,
      startStatsText, rateUs, rateUsText, initTime, initMili, initSec, initMin;
  // launch pop-up
  plat::Obj popUpOverlay, popUpImg, closePopUp, closePopUpText;
  // refresh dialog
  plat::Obj bgRefreshOverlay, refreshAsk, refreshYes, refreshTextYes, refreshCancel,
      refreshTextCancel;
  // finished board
  plat::Obj restartTip;
};

}  // namespace game
