/*
 * Switches scenes by hiding the old one completely before showing the new. Loaded scenes stay in
 * the map, so a return visit skips the loader and create and only shows the view again.
 */
#include "platform/scene.h"

namespace plat {

void SceneManager::registerScene(const std::string& name, Loader loader) {
  loaders_[name] = std::move(loader);
}

void SceneManager::gotoScene(const std::string& name) {
  if (current_ && currentName_ == name) return;
  auto loader = loaders_.find(name);
  if (loader == loaders_.end()) return;
  if (Scene* old = current_) {
    old->hide(ScenePhase::Will);
    old->hide(ScenePhase::Did);
    if (old->view) old->view->setVisible(false);
  }
  auto& slot = loaded_[name];
  bool fresh = !slot;
  if (fresh) {
    slot = loader->second();
    if (!slot) {
      loaded_.erase(name);
      return;
    }
    slot->view = display_.newGroup();
  }
  // Set before the callbacks, so they already see the new scene as current.
  current_ = slot.get();
  currentName_ = name;
  current_->view->setVisible(true);
  if (fresh) current_->create();
  current_->show(ScenePhase::Will);
  current_->show(ScenePhase::Did);
}

}  // namespace plat
