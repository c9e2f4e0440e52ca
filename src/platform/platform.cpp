#include "platform/platform.h"

namespace plat {

Platform::Platform(const ContentConfig& cfg, int pixelWidth, int pixelHeight, Settings s,
                   Services services)
    : services_(std::move(services)),
      config(cfg),
      settings(std::move(s)),
      display(cfg.width, cfg.height, pixelWidth, pixelHeight),
      input(display),
      timers(services_.clockMs),
      scenes(display),
      documents(services_.documentsFolder),
      keptSaves(documents, timers, *services_.console) {
  display.setAssetDir(services_.assetDir);
  display.setLogger([this](const std::string& l) { console().line(l); });
}

void Platform::pump() {
  // A posted event was posted by a handler that ran at or before now, so it
  // comes before any timer still due.
  for (;;) {
    if (!posted_.empty()) {
      std::function<void()> fn = std::move(posted_.front());
      posted_.pop_front();
      if (fn) fn();
      continue;
    }
    if (!timers.runOne()) break;
  }
}

}  // namespace plat
