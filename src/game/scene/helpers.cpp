// Drawing helpers that every screen of the game shares.
#include "game/scene/layout.h"
#include "game/scene/scene.h"

namespace game {

namespace {
constexpr float kButtonRadius = 6;
constexpr float kButtonStrokeWidth = 1;
constexpr plat::Color kButtonFill{1, 1, 1, 0.2f};
constexpr const char* kFont = "Arial";
}  // namespace

// The label has its own coordinates, so a caller can nudge it against the box: "try again" sits
// one unit higher than its rectangle. No touch listener is attached here; callers set one on the
// returned parts.
Button newButton(Game& g, float x, float y, float w, float h, const std::string& label,
                 float labelX, float labelY, float fontSize, ButtonStyle style) {
  auto& d = g.p.display;
  Button b;
  b.rect = d.newRoundedRect(x, y, w, h, kButtonRadius);
  b.rect->setStrokeWidth(kButtonStrokeWidth);
  b.rect->setFill(kButtonFill);
  b.rect->setStroke(style.stroke);
  b.label = d.newText(label, labelX, labelY, kFont, fontSize);
  b.label->setFill(style.labelFill);
  return b;
}

Obj newOverlayBackdrop(Game& g) {
  return g.p.display.newImage("bg_overlay.png", g.centerX, g.contentH + layout::kOverlayDy);
}

// Centred on the display's content area as it is at the call, unlike the overlay, which hangs from
// the stored contentH.
Obj newFullBackdrop(Game& g) {
  auto& d = g.p.display;
  return d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY());
}

// Each unit is cut down by whole division, then wrapped, except hours, which keep growing. For
// 83450 ms: 0 hours, 1 minute, 83 % 60 = 23 seconds, 8345 % 100 = 45 hundredths.
std::string timeDisplay(const std::string& label, std::int64_t ms, const std::string& minSep) {
  const std::int64_t hours = ms / 3600000;
  const std::int64_t minutes = ms / 60000 % 60;
  const std::int64_t seconds = ms / 1000 % 60;
  const std::int64_t hundredths = ms / 10 % 100;
  return label + std::to_string(hours) + ":h  " + std::to_string(minutes) + minSep +
         std::to_string(seconds) + "." + std::to_string(hundredths) + "s";
}

}  // namespace game
