// One named scene at a time, entered by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display.h"

namespace plat {

enum class ScenePhase { Will, Did };

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void show(ScenePhase) {}
  virtual void hide(ScenePhase) {}
  virtual void destroy() {}
  // The scene's view group, made by the manager before create.
  GroupObj view;
};

class SceneManager {
 public:
  explicit SceneManager(Display& d) : display_(d) {}
  // "Loading the module": the loader runs once, on the first entry.
  using Loader = std::function<std::unique_ptr<Scene>()>;
  void registerScene(const std::string& name, Loader loader);
  // Runs load (first time), create, show(Will) and show(Did) as one call.
  void gotoScene(const std::string& name);
  Scene* current() const { return current_; }
  const std::string& currentName() const { return currentName_; }

 private:
  Display& display_;
  std::map<std::string, Loader> loaders_;
  std::map<std::string, std::unique_ptr<Scene>> loaded_;
  Scene* current_ = nullptr;
  std::string currentName_;
};

}  // namespace plat
