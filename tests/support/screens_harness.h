// The whole game on the headless backend, with the controls of the screens
// at hand by name: each press is one touch (began and ended at one point).
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "game/input/input.h"
#include "game/scene/segments.h"
#include "game_harness.h"

namespace testsupport {

// Where the screens' controls stand, as (dx, dy) from (centerX, contentH).
struct Control {
  const char* name;
  float dx, dy;
};
inline constexpr Control kLaunchClose{"launch close", 0, -210};
inline constexpr Control kStartGame{"start game", 0, -382};
inline constexpr Control kMenuRules{"menu rules", 0, -327};
inline constexpr Control kMenuStats{"menu stats", 0, -272};
inline constexpr Control kMenuRate{"menu rate", 0, -217};
inline constexpr Control kRefresh{"refresh", -100, -467};
inline constexpr Control kRules{"rules", -18, -467};
inline constexpr Control kPause{"pause", 55, -467};
inline constexpr Control kRulesClose{"rules close", 0, -40};
inline constexpr Control kResume{"resume", 0, -330};
inline constexpr Control kPauseRate{"pause rate", 0, -270};
inline constexpr Control kYes{"yes", -40, -277};
inline constexpr Control kCancel{"cancel", 40, -277};
inline constexpr Control kTryAgain{"try again", 5, -228};
inline constexpr Control kResultClose{"result close", 130, -415};
inline constexpr Control kStatsClose{"stats close", 0, -70};
inline constexpr Control kSubmit{"submit", 0, -150};
inline constexpr Control kLeaderboard{"leaderboard", 0, -150};
inline constexpr Control kSoundToggle{"sound toggle", 119, -467};

class ScreensHarness : public GameHarness {
 public:
  using GameHarness::GameHarness;

  // One touch on a control: began and ended at its centre (a tap follows).
  void press(const Control& c) {
    auto [x, y] = at(c.dx, c.dy);
    h.tap(x, y);
  }
  // Launch, splash and the launch pop-up closed: the first start menu.
  void toMenu() {
    passSplash();
    press(kLaunchClose);
  }

  // Swipes the segment of target k; its evaluation follows 300 ms later.
  void swipeTarget(int k) {
    const auto& cells = game::segmentTable()[game().objIdx[k]].cells;
    swipe(cells.front(), cells.back());
  }
  // Solves every target of the board on screen, one evaluation after the
  // other: the result panel stands afterwards.
  void solveAll() {
    for (int k = 1; k <= game::kTargets; ++k) {
      swipeTarget(k);
      h.advance(301);
    }
  }

  // The screens open, bottom first ("menu+rules"), or "play".
  std::string screens() {
    game::Game& g = game();
    std::string s;
    auto add = [&s](bool open, const char* name) {
      if (!open) return;
      if (!s.empty()) s += "+";
      s += name;
    };
    add(bool(g.restartTip), "finished");
    add(bool(g.startOverlay), "menu");
    add(bool(g.resumeGame), "pause");
    add(bool(g.newPuzRect), "result");
    add(bool(g.bgRefreshOverlay), "refresh");
    add(bool(g.popUpOverlay), "launch");
    add(bool(g.statsOverlay), "stats");
    add(bool(g.backgroundRules), "rules");
    return s.empty() ? "play" : s;
  }
  // The live handler sets ("board", "menu", "pause", "refresh" alone), or "-";
  // a set only partly on shows as "partial".
  std::string handlerSets() {
    game::Game& g = game();
    auto on = [](const plat::Obj& o) { return o && o->hasTouchListener(); };
    std::string s;
    auto add = [&s](const char* name) {
      if (!s.empty()) s += ",";
      s += name;
    };
    const int board = on(g.refreshBtn) + on(g.rulesBtn) + on(g.pauseBtn) + boardOn();
    if (board == 4)
      add("board");
    else if (board == 1 && on(g.refreshBtn))
      add("refresh");
    else if (board != 0)
      add("partial");
    const int menu = on(g.startGame) + on(g.startRules) + on(g.startStats) + on(g.rateUs);
    if (menu == 4)
      add("menu");
    else if (menu != 0)
      add("partial");
    const int pause = on(g.resumeGame) + on(g.rateOnPause);
    if (pause == 2)
      add("pause");
    else if (pause != 0)
      add("partial");
    return s.empty() ? "-" : s;
  }

  bool boardOn() { return game().dispListenerId != 0; }

  // The sound toggle, at the centre of the image shown.
  void tapToggle() {
    const plat::Obj& shown = game().von->visible() ? game().von : game().voff;
    h.tap(shown->x(), shown->y());
  }

  // Record files in the documents folder, written and read behind the
  // game's back; nothing for a file that is not there.
  void writeRecord(const std::string& name, const std::string& content) {
    std::ofstream(p().documents.pathFor(name), std::ios::binary) << content;
  }
  std::optional<std::string> readRecord(const std::string& name) {
    std::ifstream in(p().documents.pathFor(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int ticks() { return count("tick.mp3"); }
  int count(const std::string& file) {
    int n = 0;
    for (const auto& f : h.soundFiles()) n += f == file;
    return n;
  }
};

}  // namespace testsupport
