// A board without the scene around it: a headless platform and a Game whose
// cell centres and texts are laid out as the puzzle build lays them out, with
// the board's touch handler registered. Touch streams are written as short
// words so that a table of swipes reads like the swipes themselves.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/input/input.h"
#include "game/scene/game.h"
#include "game/scene/scene.h"
#include "platform/headless/headless.h"

namespace input_test {

inline constexpr float kColumnDx[6] = {-117, -70, -23, 24, 71, 117};
inline constexpr float kRowDy[6] = {-413, -366, -319, -272, -225, -178};

class Board {
 public:
  Board() : h({}, [](int, int) { return plat::ContentConfig{320, 568, 60, {}}; }), g(h.platform()) {
    auto& d = h.platform().display;
    g.centerX = d.contentCenterX();
    g.contentH = float(d.contentHeight());
    for (int n = 1; n <= game::kCells; ++n) {
      g.x[n] = g.centerX + kColumnDx[(n - 1) % 6];
      g.y[n] = g.contentH + kRowDy[(n - 1) / 6];
      g.r[n] = 1 + (n - 1) % 9;
      g.disp[n] = d.newText(std::to_string(g.r[n]), g.x[n], g.y[n], "Arial", 32);
      g.disp[n]->setFill(game::kNormalColor);
    }
    auto& a = h.platform().audio();
    g.soundTable = {a.load("click.mp3"), a.load("tick.mp3"), a.load("tack.mp3"),
                    a.load("solved.mp3")};
    game::setDispListener(g);
  }

  // A point by its word:
  //   "7"        the centre of cell 7
  //   "7<" "7>"  18 units left / right of it (on the box edge)
  //   "7^" "7v"  18 units above / below it
  //   "7~"       inside cell 7's box, off its centre
  //   "7-8"      halfway between the centres of 7 and 8 (in the gap between
  //              neighbours)
  //   "o"        on the screen, below the board
  std::pair<float, float> point(const std::string& w) const {
    if (w == "o") return {g.centerX, g.contentH - 100};
    std::size_t used = 0;
    int a = std::stoi(w, &used);
    float x = g.x[a], y = g.y[a];
    std::string rest = w.substr(used);
    if (rest.empty()) return {x, y};
    if (rest[0] == '-') {
      int b = std::stoi(rest.substr(1));
      return {(x + g.x[b]) / 2, (y + g.y[b]) / 2};
    }
    switch (rest[0]) {
      case '<':
        return {x - 18, y};
      case '>':
        return {x + 18, y};
      case '^':
        return {x, y - 18};
      case 'v':
        return {x, y + 18};
      case '~':
        return {x + 9, y - 7};
    }
    ADD_FAILURE() << "bad point word " << w;
    return {x, y};
  }

  // Plays a stream of touch events, each a phase letter and a point word:
  // B began, M moved, E ended, C cancelled ("B1 M2 M3-4 E3").
  void play(const std::string& stream) {
    std::istringstream in(stream);
    std::string w;
    while (in >> w) {
      auto [x, y] = point(w.substr(1));
      switch (w[0]) {
        case 'B':
          h.touchBegan(x, y);
          break;
        case 'M':
          h.touchMoved(x, y);
          break;
        case 'E':
          h.touchEnded(x, y);
          break;
        case 'C':
          h.touchCancelled(x, y);
          break;
        default:
          ADD_FAILURE() << "bad event word " << w;
      }
    }
  }

  void paintEvaluated(const std::vector<int>& cells) {
    for (int n : cells) g.disp[n]->setFill(game::kEvaluatedColor);
  }

  std::vector<int> selected() const { return cellsWhere(g.dispClicked); }
  std::vector<int> startFlags() const { return cellsWhere(g.numClicked); }
  std::vector<int> cellsIn(const plat::Color& c) const {
    std::vector<int> out;
    for (int n = 1; n <= game::kCells; ++n)
      if (g.disp[n]->fill() == c) out.push_back(n);
    return out;
  }

  plat::headless::Headless h;
  game::Game g;

 private:
  static std::vector<int> cellsWhere(const std::array<bool, game::kCells + 1>& flags) {
    std::vector<int> out;
    for (int n = 1; n <= game::kCells; ++n)
      if (flags[n]) out.push_back(n);
    return out;
  }
};

// 1..36 without the given cells.
inline std::vector<int> allBut(std::vector<int> except) {
  std::vector<int> out;
  for (int n = 1; n <= game::kCells; ++n)
    if (std::find(except.begin(), except.end(), n) == except.end()) out.push_back(n);
  return out;
}

}  // namespace input_test
