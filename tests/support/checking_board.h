// A board for answer-checking tests, built by hand on the headless backend:
// known digits, cell texts at the cell centres, segment sums, chosen target
// values and a registered board handler, without the scene's generator.
#pragma once

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/checking/checking.h"
#include "game/scene/game.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"
#include "platform/headless/headless.h"

namespace checking_test {

using game::Game;

constexpr plat::Color kTargetColor{0.7f, 0.6f, 0.6f, 1};
// A target value no segment sum reaches: leaves that target out of play.
constexpr int kNoTarget = 0;

// Index of the segment with this name ("hv12", "vh131", "d512", "s27").
inline int segment(const std::string& name) {
  const auto& t = game::segmentTable();
  for (int i = 1; i <= game::kSegments; ++i)
    if (t[i].name == name) return i;
  return 0;
}

// Row by row; digits differ enough that short segments have varied sums.
constexpr std::array<int, 37> kDefaultDigits{0,                 //
                                             6, 2, 7, 3, 8, 4,  //
                                             9, 5, 1, 6, 2, 7,  //
                                             3, 8, 4, 9, 5, 1,  //
                                             6, 2, 7, 3, 8, 4,  //
                                             9, 5, 1, 6, 2, 7,  //
                                             3, 8, 4, 9, 5, 1};

inline plat::headless::Options withAssets(plat::headless::Options o) {
  if (o.assetDir.empty()) o.assetDir = SWIPESUM_ASSET_DIR;
  return o;
}

struct Board {
  explicit Board(float contentH = 570, plat::headless::Options opts = {})
      : h(withAssets(opts),
          [contentH](int, int) {
            return plat::ContentConfig{320, int(contentH), 60, {}};
          }),
        g(h.platform()) {
    g.centerX = 160;
    g.contentH = contentH;
    g.stores.player.init();
    g.stores.solved.init();
    g.stores.tabim.init();
    g.stores.time_solved.init();
    g.soundTable.click = g.p.audio().load("click.mp3");
    g.soundTable.tick = g.p.audio().load("tick.mp3");
    g.soundTable.tack = g.p.audio().load("tack.mp3");
    g.soundTable.solved = g.p.audio().load("solved.mp3");
    g.puzzleSerial = 1;
    g.dispListenerId = 1;  // the board's handler counts as registered
    setDigits(kDefaultDigits);
    setTargets({});
  }

  void setDigits(const std::array<int, 37>& digits) {
    for (int n = 1; n <= game::kCells; ++n) {
      g.r[n] = digits[n];
      g.x[n] = g.centerX + std::array<float, 6>{-117, -70, -23, 24, 71, 117}[(n - 1) % 6];
      g.y[n] = g.contentH + std::array<float, 6>{-413, -366, -319, -272, -225, -178}[(n - 1) / 6];
      g.p.display.remove(g.disp[n]);
      g.disp[n] = g.p.display.newText(std::to_string(g.r[n]), g.x[n], g.y[n], "Arial", 32);
      g.disp[n]->setFill(game::kNormalColor);
    }
    const auto& t = game::segmentTable();
    for (int i = 1; i <= game::kSegments; ++i) {
      g.sumTable[i] = 0;
      for (int c : t[i].cells) g.sumTable[i] += g.r[c];
    }
  }

  // Targets 1.. take these values; the rest are out of play.
  void setTargets(std::vector<int> values) {
    values.resize(game::kTargets, kNoTarget);
    for (int k = 1; k <= game::kTargets; ++k) {
      g.objNum[k] = values[k - 1];
      g.objNumIsSolved[k] = false;
      g.p.display.remove(g.dispNum[k]);
      g.dispNum[k] =
          g.p.display.newText(std::to_string(g.objNum[k]), g.centerX, g.contentH - 90, "Arial", 20);
      g.dispNum[k]->setFill(kTargetColor);
    }
  }

  int sumOf(const std::string& name) const { return g.sumTable[segment(name)]; }

  void select(std::initializer_list<int> cells) {
    for (int c : cells) {
      g.dispClicked[c] = true;
      g.disp[c]->setFill(game::kSelectedColor);
    }
  }
  // A release over a cell with these cells selected, evaluated when due.
  void swipe(std::initializer_list<int> cells) {
    select(cells);
    game::checkInput(g, g.puzzleSerial);
  }
  void swipe(const std::string& name) {
    for (int c : game::segmentTable()[segment(name)].cells) select({c});
    game::checkInput(g, g.puzzleSerial);
  }

  // The first `count` segments as targets, in index order.
  void targetFirstSegments(int count = game::kTargets) {
    std::vector<int> values;
    for (int i = 1; i <= count; ++i) values.push_back(g.sumTable[i]);
    setTargets(values);
  }
  // Swipes segment i, as a swipe along its cells would.
  void swipeSegment(int i) {
    for (int c : game::segmentTable()[i].cells) select({c});
    game::checkInput(g, g.puzzleSerial);
  }

  // Where an object stands in the draw order, or -1 when not shown.
  int drawIndex(const plat::Obj& o) const {
    const auto order = g.p.display.drawOrder();
    const auto it = std::find(order.begin(), order.end(), o.get());
    return it == order.end() ? -1 : int(it - order.begin());
  }
  bool shown(const plat::Obj& o) const { return o && drawIndex(o) >= 0; }

  std::vector<int> cellsIn(const plat::Color& c) const {
    std::vector<int> cells;
    for (int n = 1; n <= game::kCells; ++n)
      if (g.disp[n]->fill() == c) cells.push_back(n);
    return cells;
  }

  plat::headless::Headless h;
  Game g;
};

}  // namespace checking_test
