#include "app.h"

#include <memory>

namespace {

constexpr int kSplashMs = 1500;
constexpr float kSplashOverhang = 40;  // the black reaches 20 units past each edge
constexpr float kLoadingDx = -100, kLoadingDy = -80;
constexpr float kLoadingSize = 20;
constexpr plat::Color kSplashBlack{0, 0, 0, 1};
constexpr plat::Color kLoadingColor{0, 0.2f, 1, 1};
constexpr const char* kLogo = "kestrivel_logo.png";
constexpr const char* kFirstScene = "game";

// Only start-up sees the splash; gotoGame clears each handle as it removes it.
struct Splash {
  plat::Obj splashRect, loadingText, splashLogo;
};

void gotoGame(plat::Platform& p, Splash& s) {
  p.display.remove(s.splashRect);
  p.display.remove(s.loadingText);
  p.display.remove(s.splashLogo);
  p.scenes.gotoScene(kFirstScene);
}

}  // namespace

void appMain(plat::Platform& p) {
  p.display.hideStatusBar();

  auto& d = p.display;
  const float cx = d.contentCenterX(), cy = d.contentCenterY();
  const float w = float(d.contentWidth()), h = float(d.contentHeight());
  auto splash = std::make_shared<Splash>();
  splash->splashRect = d.newRect(cx, cy, w, h + kSplashOverhang);
  splash->splashRect->setFill(kSplashBlack);
  splash->loadingText =
      d.newText("loading...", cx + kLoadingDx, h + kLoadingDy, "Arial", kLoadingSize);
  splash->loadingText->setFill(kLoadingColor);
  splash->splashLogo = d.newImage(kLogo, cx, cy);

  // No handler of any kind is attached until the scene takes over, so touches
  // during the splash do nothing.
  p.timers.after(kSplashMs, [&p, splash] { gotoGame(p, *splash); });
}
