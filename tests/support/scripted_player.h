// A player that knows only what is on the screen: it reads the digits, the
// targets and the controls from the stage listing, and touches the screen
// where a person would. The reading and touching helpers stand on their own,
// so other whole-game tests can drive the game the same way.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/scene/layout.h"
#include "platform/headless/headless.h"

namespace testsupport::player {

using plat::headless::Headless;
using plat::headless::StageEntry;

// A solved target's small number turns this green once its large pop-up
// number has gone (800 ms after the solve).
constexpr plat::Color kSolvedGreen{0.1f, 0.6f, 0.1f, 1};
// The one-shot after a release that judges the swipe, and the solve
// animation after it.
constexpr std::int64_t kEvaluationMs = 300;
constexpr std::int64_t kSolveAnimationMs = 800;
constexpr int kCells = 36, kTargets = 20;

// ---- reading the stage

// Where the game places things: (centerX + dx, contentH + dy).
inline std::pair<float, float> at(Headless& h, float dx, float dy) {
  plat::Display& d = h.platform().display;
  return {d.contentCenterX() + dx, float(d.contentHeight()) + dy};
}

inline std::pair<float, float> cellCentre(Headless& h, int cell) {
  return at(h, game::layout::cellDx(cell), game::layout::cellDy(cell));
}

// The topmost shown text standing at (x, y), if any.
inline std::optional<StageEntry> textAt(const std::vector<StageEntry>& stage, float x, float y) {
  std::optional<StageEntry> found;
  for (const StageEntry& e : stage)
    if (e.kind == plat::Kind::Text && e.visible && std::abs(e.x - x) < 0.5f &&
        std::abs(e.y - y) < 0.5f)
      found = e;
  return found;
}

inline bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

struct Target {
  int value = 0;
  bool solved = false;
};

// The board as it is seen: digit 0 or target value 0 means nothing readable
// stands there.
struct BoardView {
  std::array<int, kCells + 1> digit{};
  std::array<Target, kTargets + 1> target{};

  int unsolved() const {
    int n = 0;
    for (int k = 1; k <= kTargets; ++k) n += target[k].value != 0 && !target[k].solved;
    return n;
  }
  bool complete() const {
    for (int c = 1; c <= kCells; ++c)
      if (digit[c] < 1 || digit[c] > 9) return false;
    for (int k = 1; k <= kTargets; ++k)
      if (target[k].value == 0) return false;
    return true;
  }
  std::string describe() const {
    std::ostringstream o;
    o << "digits:";
    for (int c = 1; c <= kCells; ++c) o << (c % 6 == 1 ? " | " : " ") << digit[c];
    o << " | targets:";
    for (int k = 1; k <= kTargets; ++k)
      o << ' ' << target[k].value << (target[k].solved ? "*" : "");
    return o.str();
  }
};

inline BoardView readBoard(Headless& h) {
  const std::vector<StageEntry> stage = h.stage();
  BoardView v;
  for (int c = 1; c <= kCells; ++c) {
    auto [x, y] = cellCentre(h, c);
    if (auto e = textAt(stage, x, y); e && e->text.size() == 1 && isNumber(e->text))
      v.digit[c] = e->text[0] - '0';
  }
  for (int k = 1; k <= kTargets; ++k) {
    auto [x, y] = at(h, game::layout::targetDx(k), game::layout::targetDy(k));
    if (auto e = textAt(stage, x, y); e && isNumber(e->text)) {
      v.target[k].value = std::stoi(e->text);
      v.target[k].solved = e->fill == kSolvedGreen;
    }
  }
  return v;
}

// A shown text with exactly this content.
inline bool shows(Headless& h, const std::string& text) { return !h.findText(text).empty(); }

inline bool resultPanelShown(Headless& h) {
  return shows(h, "Puzzle solved! \nCongratulations! ") && shows(h, "try again");
}

// The panel's line that starts with label, without the label; "" when absent.
inline std::string panelLine(Headless& h, const std::string& label) {
  for (const StageEntry& e : h.stage())
    if (e.kind == plat::Kind::Text && e.visible && e.text.rfind(label, 0) == 0)
      return e.text.substr(label.size());
  return "";
}

inline const char* kindName(plat::Kind k) {
  switch (k) {
    case plat::Kind::Rect:
      return "rect";
    case plat::Kind::RoundedRect:
      return "rounded rect";
    case plat::Kind::Line:
      return "line";
    case plat::Kind::Text:
      return "text";
    case plat::Kind::Image:
      return "image";
    case plat::Kind::Group:
      return "group";
    case plat::Kind::TextField:
      return "text field";
  }
  return "?";
}

// The stage as kinds and counts: every object's kind, look, place and
// listeners, with the numbers in texts blanked, so two fresh puzzles list
// alike whatever their digits and targets.
inline std::map<std::string, int> normalisedStage(Headless& h) {
  std::map<std::string, int> counts;
  for (const StageEntry& e : h.stage()) {
    std::string text;
    for (char c : e.text) {
      const bool digit = std::isdigit(static_cast<unsigned char>(c));
      if (!digit)
        text += c;
      else if (text.empty() || text.back() != '#')
        text += '#';
    }
    std::ostringstream key;
    key << kindName(e.kind) << " \"" << text << "\" at " << std::lround(e.x) << ","
        << std::lround(e.y) << (e.visible ? "" : " hidden") << (e.touch ? " touch" : "")
        << (e.tap ? " tap" : "");
    ++counts[key.str()];
  }
  return counts;
}

// What one listing has that the other lacks, one line each ("" when alike).
inline std::string stageDifference(const std::map<std::string, int>& expected,
                                   const std::map<std::string, int>& seen) {
  std::ostringstream o;
  std::map<std::string, int> all = expected;
  for (const auto& [k, n] : seen) all[k];
  for (const auto& [k, unused] : all) {
    const auto e = expected.find(k), s = seen.find(k);
    const int want = e == expected.end() ? 0 : e->second;
    const int got = s == seen.end() ? 0 : s->second;
    if (want != got) o << "  " << got << " (fresh: " << want << ") x " << k << "\n";
  }
  return o.str();
}

// ---- touching

// A finger put down on the first point, moved over every point (the first
// too, as a finger settles), lifted on the last.
inline void swipeThrough(Headless& h, const std::vector<std::pair<float, float>>& points) {
  if (points.empty()) return;
  h.touchBegan(points.front().first, points.front().second);
  for (const auto& [x, y] : points) h.touchMoved(x, y);
  h.touchEnded(points.back().first, points.back().second);
}

inline void swipeCells(Headless& h, const std::vector<int>& cells) {
  std::vector<std::pair<float, float>> points;
  for (int c : cells) points.push_back(cellCentre(h, c));
  swipeThrough(h, points);
}

// Taps the topmost shown text with this content where it stands; false when
// none is shown.
inline bool tapText(Headless& h, const std::string& label) {
  const std::vector<StageEntry> found = h.findText(label);
  if (found.empty()) return false;
  h.tap(found.back().x, found.back().y);
  return true;
}

// Taps the topmost shown image of this file; false when none is shown.
inline bool tapImage(Headless& h, const std::string& file) {
  std::optional<StageEntry> top;
  for (const StageEntry& e : h.stage())
    if (e.kind == plat::Kind::Image && e.visible && e.text == file) top = e;
  if (!top) return false;
  h.tap(top->x, top->y);
  return true;
}

// ---- segments

// Every straight run of 2 to 6 neighbouring cells: along a row, a column and
// both diagonals, each once, from its lower-numbered end.
inline const std::vector<std::vector<int>>& straightRuns() {
  static const std::vector<std::vector<int>> runs = [] {
    std::vector<std::vector<int>> out;
    constexpr int kDirs[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (const auto& d : kDirs)
      for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
          for (int len = 2; len <= 6; ++len) {
            const int lastRow = row + d[0] * (len - 1), lastCol = col + d[1] * (len - 1);
            if (lastRow > 5 || lastCol < 0 || lastCol > 5) break;
            std::vector<int> run;
            for (int i = 0; i < len; ++i) run.push_back((row + d[0] * i) * 6 + col + d[1] * i + 1);
            out.push_back(std::move(run));
          }
    return out;
  }();
  return runs;
}

inline int runSum(const BoardView& v, const std::vector<int>& run) {
  int s = 0;
  for (int c : run) s += v.digit[c];
  return s;
}

// ---- the player

// Plays whole puzzles as a person would: looks at the board, picks a straight
// run whose digits add up to an unsolved target, swipes it, waits for the
// game to judge it and to finish the solve animation, and goes on until the
// result panel shows. Each step returns "" or says what went wrong and what
// the player saw.
class ScriptedPlayer {
 public:
  static constexpr std::int64_t kSplashMs = 1500;
  // More than a puzzle can take: 20 targets, each solved by one swipe.
  static constexpr int kMaxSwipes = 40;

  // The seed sets how long the player waits before each touch and which end
  // of a run it swipes from, so finishing times differ from puzzle to puzzle
  // and a seed replays exactly.
  explicit ScriptedPlayer(Headless& h, std::uint32_t seed = 1) : h_(h), think_(seed) {}

  // The longest the player thinks before a swipe; at least 1.
  void setThinkingTime(std::int64_t maxMs) { thinkMs_ = std::max<std::int64_t>(1, maxMs); }

  struct Result {
    std::int64_t startMs = 0;   // "start game" let go
    std::int64_t finishMs = 0;  // the last target judged
    int swipes = 0;
    // The panel's lines after their labels.
    std::string yourTime, yourBest, solvedCount;
  };

  // From launch to the first start menu: the splash, then "close" on the
  // launch pop-up.
  std::string launch() {
    h_.advance(kSplashMs);
    if (!tapText(h_, "close")) return "after the splash no \"close\" is shown";
    if (!shows(h_, "start game")) return "after \"close\" no \"start game\" is shown";
    return "";
  }

  std::string startGame() {
    if (!tapText(h_, "start game")) return "no \"start game\" to tap";
    startMs_ = h_.now();
    if (shows(h_, "start game")) return "the start menu stays after \"start game\"";
    const BoardView v = readBoard(h_);
    if (!v.complete() || v.unsolved() != kTargets)
      return "the new board does not show 36 digits and 20 unsolved targets: " + v.describe();
    return "";
  }

  std::string playToResult(Result& r) {
    r = Result{};
    r.startMs = startMs_;
    std::vector<const std::vector<int>*> used;
    for (;;) {
      const BoardView v = readBoard(h_);
      const int before = v.unsolved();
      if (!v.complete()) return "the board is not fully shown: " + v.describe();
      if (before == 0) return "every target is green but no result panel shows";
      if (r.swipes == kMaxSwipes) return "still unsolved after many swipes: " + v.describe();
      const std::vector<int>* run = pickRun(v, used);
      if (!run) return "no unused straight run adds up to an unsolved target: " + v.describe();

      h_.advance(think_() % thinkMs_);
      // Either end first: a person swipes both ways.
      std::vector<int> path = *run;
      if (think_() % 2) std::reverse(path.begin(), path.end());
      swipeCells(h_, path);
      used.push_back(run);
      ++r.swipes;
      const std::int64_t releaseMs = h_.now();
      h_.advance(kEvaluationMs);
      if (resultPanelShown(h_)) {
        if (before != 1)
          return "the result panel shows with " + std::to_string(before - 1) +
                 " targets unsolved: " + v.describe();
        r.finishMs = releaseMs + kEvaluationMs;
        r.yourTime = panelLine(h_, "Your time:     ");
        r.yourBest = panelLine(h_, "Your best:     ");
        r.solvedCount = panelLine(h_, "Solved puzzle(s):     ");
        return "";
      }
      h_.advance(kSolveAnimationMs);
      const BoardView after = readBoard(h_);
      if (after.unsolved() != before - 1)
        return "a swipe over " + cells(path) + " (sum " + std::to_string(runSum(v, *run)) +
               ") left " + std::to_string(after.unsolved()) + " targets unsolved, not " +
               std::to_string(before - 1) + ": " + after.describe();
    }
  }

  // "try again" on the result panel, sometimes before the solve animation is
  // over: the start menu of a new puzzle.
  std::string tryAgain() {
    h_.advance(think_() % 1000);
    if (!tapText(h_, "try again")) return "no \"try again\" on the result panel";
    if (resultPanelShown(h_)) return "the result panel stays after \"try again\"";
    if (!shows(h_, "start game")) return "no start menu after \"try again\"";
    return "";
  }

  // The panel's close icon, then "refresh" on the finished board, each
  // after a moment that may fall inside the solve animation: the start menu
  // of a new puzzle.
  std::string closeAndRefresh() {
    const std::int64_t beforeClose = think_() % 1000, beforeRefresh = think_() % 1000;
    h_.advance(beforeClose);
    if (!tapImage(h_, "close.png")) return "no close icon on the result panel";
    if (resultPanelShown(h_)) return "the result panel stays after its close icon";
    if (!shows(h_, "Tap \"refresh\" to start new puzzle."))
      return "the finished board shows no tip to refresh";
    h_.advance(beforeRefresh);
    const BoardView v = readBoard(h_);
    if (!v.complete() || (beforeClose + beforeRefresh >= kSolveAnimationMs && v.unsolved() != 0))
      return "the finished board does not show 20 green targets: " + v.describe();
    if (!tapText(h_, "refresh")) return "no \"refresh\" on the finished board";
    if (!shows(h_, "start game")) return "no start menu after \"refresh\" on the finished board";
    return "";
  }

 private:
  // The first unsolved target that an unused run adds up to; the run whose
  // cells come first.
  static const std::vector<int>* pickRun(const BoardView& v,
                                         const std::vector<const std::vector<int>*>& used) {
    for (int k = 1; k <= kTargets; ++k) {
      if (v.target[k].solved) continue;
      for (const std::vector<int>& run : straightRuns()) {
        if (runSum(v, run) != v.target[k].value) continue;
        bool taken = false;
        for (const auto* u : used) taken = taken || u == &run;
        if (!taken) return &run;
      }
    }
    return nullptr;
  }

  static std::string cells(const std::vector<int>& run) {
    std::string s;
    for (int c : run) s += (s.empty() ? "cells " : "-") + std::to_string(c);
    return s;
  }

  Headless& h_;
  std::mt19937 think_;
  std::int64_t thinkMs_ = 500;
  std::int64_t startMs_ = 0;
};

}  // namespace testsupport::player
