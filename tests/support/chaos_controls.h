// The game's controls and screens as the random-input stream sees them: each
// control with the screen it belongs to and the phase it acts on, each screen
// with the object that tells it is open, and which control a screen covers.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/scene/game.h"
#include "platform/input.h"
#include "screens_harness.h"

namespace chaos {

enum class Screen { Board, Launch, Menu, Rules, Stats, Pause, Refresh, Result, Everywhere };

inline const char* screenName(Screen s) {
  switch (s) {
    case Screen::Board:
      return "board";
    case Screen::Launch:
      return "launch pop-up";
    case Screen::Menu:
      return "start menu";
    case Screen::Rules:
      return "rules page";
    case Screen::Stats:
      return "stats page";
    case Screen::Pause:
      return "pause overlay";
    case Screen::Refresh:
      return "refresh dialog";
    case Screen::Result:
      return "result panel";
    case Screen::Everywhere:
      return "everywhere";
  }
  return "?";
}

// How a control acts: on a touch's beginning, on its end, or on a tap.
enum class Acts { Began, Ended, Tap };

struct Control {
  const char* name;
  plat::Obj game::Game::*obj;
  Screen screen;
  Acts acts;
  testsupport::Control place;  // where it stands when it exists
};

inline const std::vector<Control>& controls() {
  using G = game::Game;
  namespace t = testsupport;
  static const std::vector<Control> all{
      {"refresh", &G::refreshBtn, Screen::Board, Acts::Began, t::kRefresh},
      {"rules", &G::rulesBtn, Screen::Board, Acts::Began, t::kRules},
      {"pause", &G::pauseBtn, Screen::Board, Acts::Began, t::kPause},
      {"sound on", &G::von, Screen::Everywhere, Acts::Tap, t::kSoundToggle},
      {"sound off", &G::voff, Screen::Everywhere, Acts::Tap, t::kSoundToggle},
      {"launch close", &G::closePopUp, Screen::Launch, Acts::Ended, t::kLaunchClose},
      {"start game", &G::startGame, Screen::Menu, Acts::Ended, t::kStartGame},
      {"menu rules", &G::startRules, Screen::Menu, Acts::Began, t::kMenuRules},
      {"menu stats", &G::startStats, Screen::Menu, Acts::Began, t::kMenuStats},
      {"menu rate", &G::rateUs, Screen::Menu, Acts::Began, t::kMenuRate},
      {"rules close", &G::close1, Screen::Rules, Acts::Began, t::kRulesClose},
      {"stats close", &G::closeStats, Screen::Stats, Acts::Began, t::kStatsClose},
      {"leaderboard", &G::checkUpdate, Screen::Stats, Acts::Began, t::kLeaderboard},
      {"submit", &G::submitBtn, Screen::Stats, Acts::Tap, t::kSubmit},
      {"resume", &G::resumeGame, Screen::Pause, Acts::Began, t::kResume},
      {"pause rate", &G::rateOnPause, Screen::Pause, Acts::Began, t::kPauseRate},
      {"yes", &G::refreshYes, Screen::Refresh, Acts::Began, t::kYes},
      {"cancel", &G::refreshCancel, Screen::Refresh, Acts::Began, t::kCancel},
      {"try again", &G::newPuzRect, Screen::Result, Acts::Began, t::kTryAgain},
      {"result close", &G::smallClose, Screen::Result, Acts::Began, t::kResultClose},
  };
  return all;
}

// The object whose presence tells that a screen is open; it is the screen's
// first object, or the first one with nothing of another screen beneath it
// (the pause overlay shares its backdrop variable with the result panel).
inline const plat::Obj& marker(const game::Game& g, Screen s) {
  static const plat::Obj none;
  switch (s) {
    case Screen::Launch:
      return g.popUpOverlay;
    case Screen::Menu:
      return g.startOverlay;
    case Screen::Rules:
      return g.backgroundRules;
    case Screen::Stats:
      return g.statsOverlay;
    case Screen::Pause:
      return g.resumeGame;
    case Screen::Refresh:
      return g.bgRefreshOverlay;
    case Screen::Result:
      return g.newPuzRect;
    default:
      return none;
  }
}

inline constexpr Screen kScreens[] = {Screen::Launch, Screen::Menu,    Screen::Rules, Screen::Stats,
                                      Screen::Pause,  Screen::Refresh, Screen::Result};

inline bool open(const game::Game& g, Screen s) { return bool(marker(g, s)); }

// The finished board: the result panel closed, "refresh" alone answers.
inline bool finishedBoard(const game::Game& g) {
  return g.roundedRectGameOver && !open(g, Screen::Result);
}

inline bool anyScreenOpen(const game::Game& g) {
  for (Screen s : kScreens)
    if (open(g, s)) return true;
  return false;
}

inline int drawIndex(const std::vector<const plat::DisplayObject*>& order,
                     const plat::DisplayObject* o) {
  auto it = std::find(order.begin(), order.end(), o);
  return it == order.end() ? -1 : int(it - order.begin());
}

// What covers a control of `screen` drawn as `obj` (null: the board's own
// touch handler) at this moment, or "" when nothing does. Every screen lies
// over the board; another screen covers a control when it is drawn above it.
// The finished board is no screen, but on it only "refresh" may answer.
inline std::string coveredBy(const game::Game& g, Screen screen, const plat::DisplayObject* obj) {
  if (screen == Screen::Everywhere) return "";
  std::vector<const plat::DisplayObject*> order;
  if (screen != Screen::Board) order = g.p.display.drawOrder();
  for (Screen s : kScreens) {
    if (s == screen || !open(g, s)) continue;
    if (screen == Screen::Board) return screenName(s);
    const int above = drawIndex(order, marker(g, s).get());
    const int self = drawIndex(order, obj);
    if (above >= 0 && self >= 0 && above > self) return screenName(s);
  }
  if (screen == Screen::Board && finishedBoard(g) && obj != g.refreshBtn.get())
    return "finished board";
  return "";
}

// The control that an object stands for, or null.
inline const Control* controlOf(const game::Game& g, const plat::DisplayObject* o) {
  for (const Control& c : controls())
    if ((g.*c.obj).get() == o) return &c;
  return nullptr;
}

inline bool actsOn(Acts acts, plat::Phase phase, bool tap) {
  switch (acts) {
    case Acts::Tap:
      return tap;
    case Acts::Began:
      return !tap && phase == plat::Phase::Began;
    case Acts::Ended:
      return !tap && phase == plat::Phase::Ended;
  }
  return false;
}

}  // namespace chaos
