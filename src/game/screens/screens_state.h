#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display.h"

namespace game {

// The screens' objects and what the stats page remembers between its events.
struct ScreensState {
  // start menu
  plat::Obj startOverlay, startGame, startGameText, startRules, startRulesText, startStats,
      startStatsText, rateUs, rateUsText, initTime, initMili, initSec, initMin;
  // launch pop-up
  plat::Obj popUpOverlay, popUpImg, closePopUp, closePopUpText;
  // rules page
  plat::Obj backgroundRules, rules1Img, close1, close1Text;
  // pause overlay (its backdrop is bgOverlay, shared with the result panel)
  plat::Obj resumeGame, resumeText, rateOnPause, rateOnPauseText;
  // refresh dialog
  plat::Obj bgRefreshOverlay, refreshAsk, refreshYes, refreshTextYes, refreshCancel,
      refreshTextCancel;
  // finished board
  plat::Obj restartTip;

  // stats page
  plat::Obj statsOverlay, closeStats, closeStatsText, remindNewPlayer;
  // registration form
  plat::Obj remindTextField, aboveTextField, textField, submitBtn, submitBtnText, blankPageNote;
  // leaderboard view and the greeting lines
  plat::Obj yourCurBest2, solvedCurPuzzle2, checkUpdate, checkUpdateText, welcomePlayer2,
      checkRanking;
  plat::Obj showError;

  // What the stats page loaded when it opened: absent when the file could
  // not be read. Later loads that give nothing fall back to these.
  std::optional<std::int64_t> checkIfSolvedExists, checkifBestExists;
  std::optional<std::string> playerName;
  bool playerNameNil = false;  // the page holds the registration form

  // The query of the leaderboard addresses, as the server reads it
  // (data1..data5; slot 0 unused), and the name behind data1.
  std::array<std::string, 6> data{};
  std::string data1un;
};

}  // namespace game
