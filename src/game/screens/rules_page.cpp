// The rules image full screen, over a start menu or, from play, over the
// pause overlay; its "close" leads back to where it was opened.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

namespace {
constexpr float kRulesImgLift = -10;  // above the content centre
constexpr float kCloseDy = -40, kCloseW = 70, kCloseH = 21, kCloseSize = 18;
}  // namespace

bool rules(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  // Neither route flag: opened from play, so the clock stops beneath it.
  if (!g.fromStartRule && !g.fromYesListener) {
    pause(g, e);
    pauseHandlersOff(g);
  }
  if (g.fromStartRule) menuHandlersOff(g);
  if (g.fromYesListener) menuHandlersOff(g);

  auto& d = g.p.display;
  g.backgroundRules = newFullBackdrop(g);
  g.rules1Img = d.newImage("rules1.png", d.contentCenterX(), d.contentCenterY() + kRulesImgLift);
  const float y = g.contentH + kCloseDy;
  ButtonStyle closeStyle{{0.65f, 0.35f, 0.15f, 1}, {0.65f, 0.25f, 0.15f, 1}};
  Button close =
      newButton(g, g.centerX, y, kCloseW, kCloseH, "close", g.centerX, y, kCloseSize, closeStyle);
  g.close1 = close.rect;
  g.close1Text = close.label;
  attach(g, g.close1, close1Listener);
  return false;
}

bool close1Listener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.backgroundRules);
  d.remove(g.rules1Img);
  d.remove(g.close1);
  d.remove(g.close1Text);
  if (g.fromStartRule && !g.fromYesListener)
    menuHandlersOn(g, false);
  else if (g.fromYesListener)
    menuHandlersOn(g, true);
  else
    pauseHandlersOn(g);
  return false;
}

}  // namespace game
