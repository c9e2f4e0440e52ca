// The costs under every frame of play: delivering a touch over a board-sized
// stage, and a minute of the game clock's timers with a text changing each tick.
#include <benchmark/benchmark.h>

#include "platform/headless/headless.h"

using namespace plat;

namespace {

ContentConfig content(int, int) { return {}; }

struct Board {
  headless::Headless h{headless::Options{}, content};
  std::vector<Obj> keep;

  Board() {
    Display& d = h.platform().display;
    GroupObj scene = d.newGroup();
    keep.push_back(d.newRect(160, 240, 320, 480, scene.get()));
    for (int i = 0; i < 18; ++i)
      keep.push_back(d.newLine(20, 60 + 20 * i, 300, 60 + 20 * i, scene.get()));
    // Six digits a row, 47 units apart: c = 7 is column 1, row 1, so the text "8" at (90, 114).
    for (int c = 0; c < 36; ++c)
      keep.push_back(
          d.newText(std::to_string(c % 9 + 1), 43 + 47 * (c % 6), 67 + 47 * (c / 6), "Arial", 32));
    for (int t = 0; t < 20; ++t)
      keep.push_back(
          d.newText(std::to_string(10 + t), 30 + 28 * (t % 10), 360 + 30 * (t / 10), "Arial", 20));
    for (int b = 0; b < 3; ++b) {
      Obj btn = d.newRoundedRect(60 + 80 * b, 13, 70, 26, 6);
      btn->setTouchListener([](const TouchEvent&) { return false; });
      keep.push_back(btn);
    }
    keep.push_back(scene);
  }
};

void BM_SwipeOverTheBoard(benchmark::State& state) {
  Board b;
  int seen = 0;
  // Counts the event, then returns false; the count is handed to DoNotOptimize after the loop so
  // that the compiler cannot discard it.
  b.h.platform().input.addScreenTouchListener([&](const TouchEvent&) { return ++seen, false; });
  for (auto _ : state) {
    b.h.touchBegan(43, 67);
    // Five moves, one per remaining column of the top row, from x = 90 to 278, where the touch
    // ends.
    for (int i = 1; i < 6; ++i) b.h.touchMoved(43 + 47 * i, 67);
    b.h.touchEnded(278, 67);
  }
  benchmark::DoNotOptimize(seen);
  // Seven events an iteration: one began, five moved, one ended.
  state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_SwipeOverTheBoard);

void BM_MinuteOfClockTicks(benchmark::State& state) {
  Board b;
  Platform& p = b.h.platform();
  Obj mili = p.display.newText("00", 200, 450, "Arial", 18, "right");
  int n = 0;
  // Consecutive values of n % 100 always differ, so each tick sets a new text.
  p.timers.every(11, [&] { mili->setText(std::to_string(++n % 100)); });
  p.timers.every(995, [&] {});
  for (auto _ : state) {
    b.h.advance(60000);
    // Takes the minute's damage, as no window is here to do so between iterations.
    p.display.takeDamage();
  }
  // Integer division: 5454 ticks of the 11 ms timer a minute; those of the 995 ms timer are not
  // counted as items.
  state.SetItemsProcessed(state.iterations() * (60000 / 11));
}
BENCHMARK(BM_MinuteOfClockTicks)->Unit(benchmark::kMillisecond);

}  // namespace
