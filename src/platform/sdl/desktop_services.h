// The small desktop services: console on standard output, the banner advert
// that has no network here, where the assets and the documents folder are.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

namespace plat::sdl {

class StdoutConsole : public Console {
 public:
  void line(const std::string& l) override;
};

// There is no ad network on the desktop: one console line naming the ad
// unit, nothing drawn, no touches taken.
class DesktopAds : public Ads {
 public:
  explicit DesktopAds(std::function<void(const std::string&)> log) : log_(std::move(log)) {}
  void init(const std::string& network, const std::string& adUnitId) override;
  void showBanner(const std::string& adUnitId, float x, float y) override;

 private:
  void say(const std::string& adUnitId);
  std::function<void(const std::string&)> log_;
  bool said_ = false;
};

// The assets folder beside the executable, wherever it is started from.
std::string assetDirBesideExecutable();
// SDL_GetPrefPath for the build's names ("" when SDL cannot make it). A
// relative or empty XDG_DATA_HOME is dropped from the environment first.
std::string documentsFolder(const std::string& org, const std::string& app);

}  // namespace plat::sdl
