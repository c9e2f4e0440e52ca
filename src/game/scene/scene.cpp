// The one scene "game": its module load, its four events and the order of
// the start-up steps that leave a dealt board waiting under the start menu.
#include "game/scene/scene.h"

#include <memory>

#include "game/scene/internal.h"
#include "game/scene/layout.h"
#include "game/screens/screens.h"

namespace game {

namespace {

constexpr const char* kSceneName = "game";
constexpr const char* kAdNetwork = "admob";
constexpr float kSharedChannelVolume = 0.5f;  // channels 2 to 9
constexpr float kSolvedChannelVolume = 0.3f;  // channel 10

class GameScene : public plat::Scene {
 public:
  explicit GameScene(plat::Platform& p) : g_(p) { load(); }

  Game& game() { return g_; }

  void create() override;
  void show(plat::ScenePhase phase) override;
  // The scene is never left: hide and destroy have nothing to do.
  void hide(plat::ScenePhase) override {}
  void destroy() override {}

 private:
  void load();
  Game g_;
};

void GameScene::load() {
  auto& s = g_.stores;
  s.solved.init();
  s.time_solved.init();
  s.player.init();
  s.tabim.init();

  for (int channel = 2; channel <= 9; ++channel) {
    g_.p.audio().setVolume(kSharedChannelVolume, channel);
  }
  g_.p.audio().setVolume(kSolvedChannelVolume, 10);

  // Whole seconds: two starts within one second deal the same boards.
  g_.p.random.seed(static_cast<std::uint32_t>(g_.p.calendarSeconds()));

  g_.vol = kSoundOn;

  g_.centerX = g_.p.display.contentCenterX();
  g_.contentH = static_cast<float>(g_.p.display.contentHeight());

  auto& a = g_.p.audio();
  g_.soundTable.click = a.load("click.mp3");
  g_.soundTable.tick = a.load("tick.mp3");
  g_.soundTable.tack = a.load("tack.mp3");
  g_.soundTable.solved = a.load("solved.mp3");
}

void GameScene::create() {
  Game& g = g_;
  auto& d = g.p.display;
  g.sceneGroup = view;
  plat::Group* group = g.sceneGroup.get();
  const float cx = g.centerX, h = g.contentH;

  g.background = d.newImage("background.jpg", d.contentCenterX(), d.contentCenterY(), group);
  g.von = d.newImage("von.png", cx + layout::kVonDx, h + layout::kToggleDy, group);
  if (g.vol == kSoundOff) g.von->setVisible(false);
  g.voff = d.newImage("voff.png", cx + layout::kVoffDx, h + layout::kToggleDy, group);
  if (g.vol == kSoundOn) g.voff->setVisible(false);

  int line = 1;
  auto frameLine = [&](float x1, float y1, float x2, float y2) {
    Obj o = d.newLine(cx + x1, h + y1, cx + x2, h + y2, group);
    o->setStroke(layout::kFrameColor);
    o->setStrokeWidth(layout::kFrameWidth);
    g.frameLines[line++] = o;
  };
  const float top = layout::kFrameDy.front(), bottom = layout::kFrameDy.back();
  const float left = layout::kFrameDx.front(), right = layout::kFrameDx.back();
  for (float dx : layout::kFrameDx) frameLine(dx, top, dx, bottom);
  for (float dy : layout::kFrameDy) frameLine(left, dy, right, dy);
  frameLine(layout::kBoxLeft, layout::kBoxTop, layout::kBoxLeft, layout::kBoxBottom);
  frameLine(layout::kBoxLeft, layout::kBoxTop, layout::kBoxRight, layout::kBoxTop);
  frameLine(layout::kBoxRight, layout::kBoxTop, layout::kBoxRight, layout::kBoxBottom);
  frameLine(layout::kBoxLeft, layout::kBoxBottom, layout::kBoxRight, layout::kBoxBottom);
}

// Runs as one call with load and create: no event can reach the board
// handler set between the build that attaches it and its removal below.
void GameScene::show(plat::ScenePhase phase) {
  if (phase != plat::ScenePhase::Did) return;
  Game& g = g_;
  const std::string& adUnit = g.p.settings.adUnitId;
  g.p.ads().init(kAdNetwork, adUnit);
  g.p.ads().showBanner(adUnit, 0, 0);

  attachSoundToggle(g);
  generatePuzzle(g);
  buildStartMenu(g);
  boardHandlersOff(g);
  buildLaunchPopUp(g);
}

}  // namespace

void registerGameScene(plat::Platform& p) {
  p.scenes.registerScene(kSceneName, [&p] { return std::make_unique<GameScene>(p); });
}

Game* currentGame(plat::Platform& p) {
  if (p.scenes.currentName() != kSceneName) return nullptr;
  auto* scene = dynamic_cast<GameScene*>(p.scenes.current());
  return scene ? &scene->game() : nullptr;
}

}  // namespace game
