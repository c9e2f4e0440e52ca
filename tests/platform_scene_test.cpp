/*
 * Follows a scene through the manager by having it log its own callbacks. One gotoScene call runs
 * the registered factory, creates the scene and shows it in both phases, with no timer or event
 * needed in between.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"

using namespace plat;

namespace {

struct Recording : Scene {
  std::vector<std::string>& log;
  explicit Recording(std::vector<std::string>& l) : log(l) {}
  // Logs whether the view is already set, since create builds on it.
  void create() override { log.push_back(view ? "create with view" : "create without view"); }
  void show(ScenePhase p) override {
    log.push_back(p == ScenePhase::Will ? "show will" : "show did");
  }
};

TEST(Scenes, EnteringLoadsCreatesAndShowsInOneCall) {
  Display d(320, 480, 320, 480);
  SceneManager scenes(d);
  std::vector<std::string> log;
  int loads = 0;
  scenes.registerScene("game", [&] {
    ++loads;
    log.push_back("load");
    return std::make_unique<Recording>(log);
  });
  scenes.gotoScene("game");
  EXPECT_EQ(log, (std::vector<std::string>{"load", "create with view", "show will", "show did"}));
  EXPECT_EQ(scenes.currentName(), "game");
  ASSERT_NE(scenes.current(), nullptr);
  EXPECT_EQ(scenes.current()->view->parent(), &d.root());

  // Neither request may load, log or leave the current scene, so the log keeps its four entries.
  scenes.gotoScene("game");  // already there
  scenes.gotoScene("nowhere");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(scenes.currentName(), "game");
}

}  // namespace
