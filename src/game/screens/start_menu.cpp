// The start menu that lies over every new puzzle until "start game", and the
// launch pop-up that shows the rules once, over the first menu.
#include "game/scene/layout.h"
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/screens.h"

namespace game {

namespace {
constexpr float kMenuLabelSize = 22;
constexpr float kStartGameDy = -382, kRulesDy = -327, kStatsDy = -272, kRateDy = -217;
// Labels stand a unit above their rectangles' centres.
constexpr float kLabelLift = -1;
constexpr float kMenuButtonH = 28;

constexpr float kClockSize = 18;
constexpr plat::Color kClockLabelColor{0.15f, 0.15f, 0.85f, 1};
constexpr plat::Color kClockNumberColor{0.15f, 0.25f, 0.85f, 1};

constexpr float kPopUpImgLift = -40;  // above the content centre
constexpr float kPopUpCloseDy = -210;
constexpr float kPopUpCloseW = 90, kPopUpCloseH = 24, kPopUpCloseSize = 24;

Button menuButton(Game& g, float dy, float w, const std::string& label) {
  const float x = g.centerX, y = g.contentH + dy;
  return newButton(g, x, y, w, kMenuButtonH, label, x, y + kLabelLift, kMenuLabelSize);
}

Obj idleClockText(Game& g, const std::string& text, float dx, const std::string& align,
                  plat::Color fill) {
  return newScreenText(g, text, g.centerX + dx, g.contentH + layout::kClockDy, kClockSize, fill,
                       align);
}
}  // namespace

Obj newScreenText(Game& g, const std::string& text, float x, float y, float size, plat::Color fill,
                  const std::string& align) {
  Obj t = g.p.display.newText(text, x, y, "Arial", size, align);
  t->setFill(fill);
  return t;
}

void buildStartMenu(Game& g) {
  g.startOverlay = newOverlayBackdrop(g);
  Button b = menuButton(g, kStartGameDy, 124, "start game");
  g.startGame = b.rect;
  g.startGameText = b.label;
  b = menuButton(g, kRulesDy, 84, "rules");
  g.startRules = b.rect;
  g.startRulesText = b.label;
  b = menuButton(g, kStatsDy, 84, "stats");
  g.startStats = b.rect;
  g.startStatsText = b.label;
  b = menuButton(g, kRateDy, 64, "rate");
  g.rateUs = b.rect;
  g.rateUsText = b.label;
  // The idle clock stands where the running one will, showing zero.
  g.initTime = idleClockText(g, "time: ", layout::kTimeLabelDx, "", kClockLabelColor);
  g.initMili = idleClockText(g, "00", layout::kMiliDx, "right", kClockNumberColor);
  g.initSec = idleClockText(g, "00.", layout::kSecDx, "right", kClockNumberColor);
  g.initMin = idleClockText(g, "00:", layout::kMinDx, "right", kClockNumberColor);
}

void buildLaunchPopUp(Game& g) {
  auto& d = g.p.display;
  g.popUpOverlay = newOverlayBackdrop(g);
  g.popUpImg =
      d.newImage("pop-up-rules.png", d.contentCenterX(), d.contentCenterY() + kPopUpImgLift);
  const float y = g.contentH + kPopUpCloseDy;
  ButtonStyle closeStyle{{0.65f, 0.35f, 0.15f, 1}, {0.65f, 0.25f, 0.15f, 1}};
  Button close = newButton(g, g.centerX, y, kPopUpCloseW, kPopUpCloseH, "close", g.centerX, y,
                           kPopUpCloseSize, closeStyle);
  g.closePopUp = close.rect;
  g.closePopUpText = close.label;
  attach(g, g.closePopUp, closePopUpListener);
}

// On the touch's end, so the beginning of that touch (over "rate", which the
// button overlaps) finds the menu still without handlers.
bool closePopUpListener(Game& g, const plat::TouchEvent& e) {
  if (!ended(e)) return false;
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.popUpOverlay);
  d.remove(g.popUpImg);
  d.remove(g.closePopUp);
  d.remove(g.closePopUpText);
  menuHandlersOn(g, false);
  return true;
}

// True: the release must not also reach the board that this handler has
// just switched on beneath it.
bool startListener(Game& g, const plat::TouchEvent& e) {
  if (!ended(e)) return false;
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.startOverlay);
  d.remove(g.startGame);
  d.remove(g.startGameText);
  d.remove(g.startRules);
  d.remove(g.startRulesText);
  d.remove(g.startStats);
  d.remove(g.startStatsText);
  d.remove(g.rateUs);
  d.remove(g.rateUsText);
  d.remove(g.initTime);
  d.remove(g.initMili);
  d.remove(g.initSec);
  d.remove(g.initMin);
  g.fromStartRule = false;
  g.fromYesListener = false;
  boardHandlersOn(g);
  startTimer(g);
  return true;
}

bool startRulesListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  g.fromStartRule = true;
  rules(g, e);
  return false;
}

bool startYesRules(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  g.fromYesListener = true;
  rules(g, e);
  return false;
}

bool rateUsListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  openStoreRating(g);
  return false;
}

void openStoreRating(Game& g) {
  const std::string& app = g.p.settings.storePackageId;
  if (app.empty()) {
    g.p.console().print({"Rating unavailable: this build names no store package."});
    return;
  }
  g.p.storeRating().show(app);
}

}  // namespace game
