// "refresh" on the top bar: the dialog that asks before a puzzle is
// abandoned, or on a finished board a new puzzle at once.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

namespace {
constexpr const char* kAskText = "Quit current puzzle \nand try new set?";
constexpr float kAskDx = 5, kAskDy = -358, kAskSize = 16;
constexpr plat::Color kAskColor{0.25f, 0.15f, 0.15f, 1};
constexpr float kButtonDy = -277, kLabelDy = -278, kButtonH = 24, kLabelSize = 20;
constexpr float kYesDx = -40, kYesW = 58, kCancelDx = 40, kCancelW = 64;

void removeRefreshDialog(Game& g) {
  auto& d = g.p.display;
  d.remove(g.bgRefreshOverlay);
  d.remove(g.refreshAsk);
  d.remove(g.refreshYes);
  d.remove(g.refreshTextYes);
  d.remove(g.refreshCancel);
  d.remove(g.refreshTextCancel);
}
}  // namespace

bool preRefresh(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  if (g.roundedRectGameOver) {
    cleanRects(g);
    g.roundedRectGameOver = false;
    yesListener(g, e);
    return true;
  }

  pauseClock(g);
  g.bgRefreshOverlay = newOverlayBackdrop(g);
  g.refreshAsk =
      newScreenText(g, kAskText, g.centerX + kAskDx, g.contentH + kAskDy, kAskSize, kAskColor);
  const float y = g.contentH + kButtonDy, labelY = g.contentH + kLabelDy;
  Button yes = newButton(g, g.centerX + kYesDx, y, kYesW, kButtonH, "yes", g.centerX + kYesDx,
                         labelY, kLabelSize);
  g.refreshYes = yes.rect;
  g.refreshTextYes = yes.label;
  attach(g, g.refreshYes, yesListener);
  Button cancel = newButton(g, g.centerX + kCancelDx, y, kCancelW, kButtonH, "cancel",
                            g.centerX + kCancelDx, labelY, kLabelSize);
  g.refreshCancel = cancel.rect;
  g.refreshTextCancel = cancel.label;
  attach(g, g.refreshCancel, cancelListener);
  boardHandlersOff(g);
  return false;
}

// True: the new menu's "stats" lies under "yes" and must not open.
bool yesListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  if (g.roundedRectExists) {
    cleanRects(g);
    g.roundedRectExists = false;
  }
  removeRefreshDialog(g);
  auto& d = g.p.display;
  d.remove(g.dispMili);
  d.remove(g.dispSec);
  d.remove(g.dispMin);
  d.remove(g.dispTime);
  // The abandoned clock was only paused; nothing would ever release it.
  cancelClock(g);
  d.remove(g.restartTip);

  g.fromYesListener = false;
  generatePuzzle(g);
  buildStartMenu(g);
  boardHandlersOff(g);
  g.fromYesListener = true;
  menuHandlersOn(g, true);
  return true;
}

bool cancelListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  resumeClock(g);
  removeRefreshDialog(g);
  boardHandlersOn(g);
  return true;
}

}  // namespace game
