/*
 * Runs the app's startup on the headless platform and checks the splash from its first frame to
 * the hand-over to the "game" scene. A test first starts the app at a chosen pixel size, then
 * moves the clock by hand and reads the stage back. A probe scene registered under the game's name
 * logs its calls into a record the fixture owns, so the tests can tell when the scene was loaded
 * and what was still drawn at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app.h"
#include "config.h"
#include "platform/headless/headless.h"

namespace {

using plat::Kind;
using plat::headless::Headless;

// A stand-in for the game scene: records what the scene manager ran, and how
// many splash-like objects were still on the stage when it was created.
struct Probe {
  std::vector<std::string> calls;
  // Stays -1 until create() runs, so a scene that was never created can't pass for one that found
  // an empty stage.
  int objectsAtCreate = -1;
};

class ProbeScene : public plat::Scene {
 public:
  ProbeScene(Probe& probe, plat::Display& d) : probe_(probe), display_(d) {}
  void create() override {
    probe_.calls.push_back("create");
    probe_.objectsAtCreate = 0;
    // Groups are skipped, so a bare container doesn't count as a splash leftover.
    for (const auto* o : display_.drawOrder())
      if (o->kind() != Kind::Group) ++probe_.objectsAtCreate;
  }
  void show(plat::ScenePhase ph) override {
    probe_.calls.push_back(ph == plat::ScenePhase::Will ? "show will" : "show did");
  }

 private:
  Probe& probe_;
  plat::Display& display_;
};

class Startup : public ::testing::Test {
 protected:
  // Must come first in a test: h is null until then. The scene is registered before appMain runs,
  // so its name is known when the splash ends.
  void start(int pixelW, int pixelH) {
    plat::headless::Options o;
    o.pixelWidth = pixelW;
    o.pixelHeight = pixelH;
    h = std::make_unique<Headless>(o, contentConfig);
    auto& p = h->platform();
    p.scenes.registerScene("game", [this, &p] {
      probe.calls.push_back("load");
      return std::make_unique<ProbeScene>(probe, p.display);
    });
    appMain(p);
  }
  // Hidden objects are left out, so an empty result alone doesn't prove removal.
  std::vector<plat::headless::StageEntry> shown(Kind k) const {
    std::vector<plat::headless::StageEntry> out;
    for (const auto& e : h->stage())
      if (e.kind == k && e.visible) out.push_back(e);
    return out;
  }

  // Declared before h and so destroyed after it: scenes owned by the platform hold a reference to
  // it.
  Probe probe;
  std::unique_ptr<Headless> h;
};

TEST_F(Startup, SplashHasThreeObjectsInOrder) {
  start(640, 1136);  // 320 x 568 content units
  auto& d = h->platform().display;
  ASSERT_EQ(d.contentWidth(), 320);
  ASSERT_EQ(d.contentHeight(), 568);
  EXPECT_TRUE(d.statusBarHidden());

  const auto stage = h->stage();
  // Fatal on a mismatch, because the indexing below needs three entries.
  ASSERT_EQ(stage.size(), 3u);

  const auto& rect = stage[0];
  EXPECT_EQ(rect.kind, Kind::Rect);
  EXPECT_FLOAT_EQ(rect.x, 160);
  EXPECT_FLOAT_EQ(rect.y, 284);
  EXPECT_FLOAT_EQ(rect.w, 320);
  EXPECT_FLOAT_EQ(rect.h, 608);  // 20 units past the top and the bottom
  EXPECT_EQ(rect.fill, (plat::Color{0, 0, 0, 1}));

  const auto& text = stage[1];
  EXPECT_EQ(text.kind, Kind::Text);
  EXPECT_EQ(text.text, "loading...");
  // 100 left of the centre (160 - 100) and, below, 80 up from the bottom (568 - 80).
  EXPECT_FLOAT_EQ(text.x, 60);
  EXPECT_FLOAT_EQ(text.y, 488);
  EXPECT_EQ(text.obj->font(), "Arial");
  EXPECT_FLOAT_EQ(text.obj->fontSize(), 20);
  EXPECT_EQ(text.fill, (plat::Color{0, 0.2f, 1, 1}));

  const auto& logo = stage[2];
  EXPECT_EQ(logo.kind, Kind::Image);
  EXPECT_EQ(logo.obj->file(), "kestrivel_logo.png");
  EXPECT_FLOAT_EQ(logo.x, 160);
  EXPECT_FLOAT_EQ(logo.y, 284);

  for (const auto& e : stage) {
    EXPECT_TRUE(e.visible);
    EXPECT_FALSE(e.touch || e.tap);
  }
}

TEST_F(Startup, SplashCoversAWideContentArea) {
  start(1920, 1080);  // 854 x 480
  const auto rects = shown(Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].x, 427);
  EXPECT_FLOAT_EQ(rects[0].y, 240);
  EXPECT_FLOAT_EQ(rects[0].w, 854);
  // The same 20 units past each edge: 480 + 40.
  EXPECT_FLOAT_EQ(rects[0].h, 520);
  const auto texts = h->findText("loading...");
  ASSERT_EQ(texts.size(), 1u);
  // The same offsets as on the tall screen: 427 - 100 and 480 - 80.
  EXPECT_FLOAT_EQ(texts[0].x, 327);
  EXPECT_FLOAT_EQ(texts[0].y, 400);
}

TEST_F(Startup, TouchesDuringTheSplashDoNothing) {
  start(640, 1136);
  const auto before = h->stage();
  const auto linesBefore = h->consoleLines();
  h->tap(160, 284);
  h->advance(700);
  h->drag({{20, 20}, {160, 300}, {300, 540}});
  h->advance(799);  // 1499 ms in
  EXPECT_TRUE(probe.calls.empty());
  EXPECT_EQ(h->platform().scenes.currentName(), "");
  EXPECT_EQ(h->consoleLines(), linesBefore);
  const auto after = h->stage();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    // Compares object identity, so a splash rebuilt with equal values would fail too.
    EXPECT_EQ(after[i].obj, before[i].obj);
    EXPECT_FLOAT_EQ(after[i].x, before[i].x);
    EXPECT_FLOAT_EQ(after[i].y, before[i].y);
    EXPECT_EQ(after[i].visible, before[i].visible);
  }
}

TEST_F(Startup, After1500MsTheSplashIsGoneAndTheGameIsEntered) {
  start(640, 1136);
  // Keep the splash objects alive to see that they were taken off the stage.
  const std::vector<plat::Obj> splash = h->platform().display.root().children();
  // With an empty list the removed() loop below would pass without checking anything.
  ASSERT_EQ(splash.size(), 3u);

  // Stopping at 1499 and then adding 1 pins the change to exactly 1500 ms.
  h->advance(1499);
  EXPECT_TRUE(probe.calls.empty());
  h->advance(1);

  // Comparing the whole list checks the order and that no call was repeated.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"load", "create", "show will", "show did"}));
  EXPECT_EQ(probe.objectsAtCreate, 0);  // removed before the scene was entered
  EXPECT_EQ(h->platform().scenes.currentName(), "game");
  for (const auto& o : splash) EXPECT_TRUE(o->removed());
  EXPECT_TRUE(shown(Kind::Rect).empty());
  EXPECT_TRUE(shown(Kind::Text).empty());
  EXPECT_TRUE(shown(Kind::Image).empty());

  // The splash never comes back, and the scene is entered once.
  h->advance(10000);
  EXPECT_EQ(probe.calls.size(), 4u);
}

}  // namespace
