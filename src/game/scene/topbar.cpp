// The row of buttons above the board: "refresh", "rules", "pause".
#include "game/scene/internal.h"
#include "game/scene/layout.h"
#include "game/scene/scene.h"
#include "game/screens/screens.h"

namespace game {

namespace {
// Builds the three buttons above the board, keeps their rectangles and labels in Game and puts the
// touch handlers on the rectangles. cleanDisplay later removes the same six objects, while
// boardHandlersOff and boardHandlersOn detach and reattach the handlers around a covering screen.
constexpr float kLabelSize = 20;
// Each Dx runs from centerX to the button's centre, so Dx and W must change together: refresh
// spans -140 to -60, rules -48 to 12 and pause 22 to 88.
constexpr float kRefreshDx = -100, kRefreshW = 80;
constexpr float kRulesDx = -18, kRulesW = 60;
constexpr float kPauseDx = 55, kPauseW = 66;
constexpr float kButtonH = 26;
// The "pause" label sits a unit right of and two above its rectangle's centre.
constexpr float kPauseLabelDx = 56, kPauseLabelDy = -469;
}  // namespace

void buildTopBar(Game& g) {
  const float y = g.contentH + layout::kTopBarDy;
  auto refresh = newButton(g, g.centerX + kRefreshDx, y, kRefreshW, kButtonH, "refresh",
                           g.centerX + kRefreshDx, y, kLabelSize);
  g.refreshBtn = refresh.rect;
  g.refreshBtnText = refresh.label;
  auto rulesB = newButton(g, g.centerX + kRulesDx, y, kRulesW, kButtonH, "rules",
                          g.centerX + kRulesDx, y, kLabelSize);
  g.rulesBtn = rulesB.rect;
  g.rulesBtnText = rulesB.label;
  auto pauseB = newButton(g, g.centerX + kPauseDx, y, kPauseW, kButtonH, "pause",
                          g.centerX + kPauseLabelDx, g.contentH + kPauseLabelDy, kLabelSize);
  g.pauseBtn = pauseB.rect;
  g.pauseBtnText = pauseB.label;

  // The listeners hold g by reference, so the Game must outlive them.
  g.refreshBtn->setTouchListener([&g](const plat::TouchEvent& e) { return preRefresh(g, e); });
  g.rulesBtn->setTouchListener([&g](const plat::TouchEvent& e) { return rules(g, e); });
  g.pauseBtn->setTouchListener([&g](const plat::TouchEvent& e) { return pause(g, e); });
}

}  // namespace game
