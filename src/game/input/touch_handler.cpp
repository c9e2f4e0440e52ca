#include "game/checking/checking.h"
#include "game/input/input.h"
#include "game/scene/scene.h"

namespace game {

namespace {

// A swipe is judged a moment after the finger lifts; a touch that lands in
// that moment still adds its cells to it.
constexpr std::int64_t kEvaluationDelayMs = 300;

void endTouch(Game& g, float x, float y) {
  if (cellAt(g, x, y) != 0) {
    // The handle is not kept: a swipe is evaluated whatever opens or is built
    // meanwhile, and the serial lets the evaluation see a puzzle that is gone.
    std::uint64_t serial = g.puzzleSerial;
    g.p.timers.after(kEvaluationDelayMs, [&g, serial] { checkInput(g, serial); });
    tickSound(g);
  } else {
    clearSelection(g);
  }
  g.n.fill(0);
}

}  // namespace

bool dispListener1(Game& g, const plat::TouchEvent& e) {
  switch (e.phase) {
    case plat::Phase::Began:
      selectStartCell(g, e.x, e.y);
      break;
    case plat::Phase::Moved:
      if (!extendSelection(g, e.x, e.y)) clearStartLines(g);
      break;
    case plat::Phase::Ended:
      endTouch(g, e.x, e.y);
      break;
    case plat::Phase::Cancelled:
      // A touch the platform breaks off keeps what it selected; the next
      // release on a cell evaluates it with the next touch's cells.
      break;
  }
  return false;
}

void setDispListener(Game& g) {
  if (g.dispListenerId != 0 && g.p.input.hasScreenTouchListener(g.dispListenerId)) return;
  g.dispListenerId = g.p.input.addScreenTouchListener(
      [&g](const plat::TouchEvent& e) { return dispListener1(g, e); });
}

void removeDispListener(Game& g) {
  if (g.dispListenerId == 0) return;
  g.p.input.removeScreenTouchListener(g.dispListenerId);
  g.dispListenerId = 0;
}

}  // namespace game
