// The pause overlay: the clock stops and only "resume" and "rate" answer.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

namespace {
constexpr float kResumeDy = -330, kRateDy = -270;
constexpr float kButtonH = 24, kLabelSize = 18;
}  // namespace

bool pause(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  pauseClock(g);
  // The result panel keeps its backdrop in the same variable.
  g.bgOverlay = newOverlayBackdrop(g);
  const float x = g.centerX;
  Button resume = newButton(g, x, g.contentH + kResumeDy, 84, kButtonH, "resume", x,
                            g.contentH + kResumeDy, kLabelSize);
  g.resumeGame = resume.rect;
  g.resumeText = resume.label;
  attach(g, g.resumeGame, resumeListener);
  Button rate = newButton(g, x, g.contentH + kRateDy, 64, kButtonH, "rate", x, g.contentH + kRateDy,
                          kLabelSize);
  g.rateOnPause = rate.rect;
  g.rateOnPauseText = rate.label;
  attach(g, g.rateOnPause, rateOnPauseListener);
  boardHandlersOff(g);
  return false;
}

// True: the touch that lands on "resume" must not start a swipe on the cells
// beneath the button, whose handler this has just registered.
bool resumeListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  resumeClock(g);
  auto& d = g.p.display;
  d.remove(g.bgOverlay);
  d.remove(g.resumeText);
  d.remove(g.resumeGame);
  detach(g.rateOnPause);
  d.remove(g.rateOnPauseText);
  d.remove(g.rateOnPause);
  boardHandlersOn(g);
  return true;
}

bool rateOnPauseListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  openStoreRating(g);
  return false;
}

}  // namespace game
