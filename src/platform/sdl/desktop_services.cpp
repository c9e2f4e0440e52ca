#include "platform/sdl/desktop_services.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace plat::sdl {

void StdoutConsole::line(const std::string& l) {
  std::fwrite(l.data(), 1, l.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void DesktopAds::say(const std::string& adUnitId) {
  if (said_) return;
  said_ = true;
  if (log_) log_("banner advert: no ad network on the desktop (ad unit \"" + adUnitId + "\")");
}

void DesktopAds::init(const std::string&, const std::string& adUnitId) { say(adUnitId); }
void DesktopAds::showBanner(const std::string& adUnitId, float, float) { say(adUnitId); }

std::string assetDirBesideExecutable() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? std::string(base) + "assets" : "assets";
  SDL_free(base);
  return dir;
}

std::string documentsFolder(const std::string& org, const std::string& app) {
  // A data folder that is not an absolute path is no folder at all by the
  // desktop's own rules (it would put the records wherever the game happens
  // to be started); without it SDL falls back to ~/.local/share, as when the
  // variable is unset.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] != '/') unsetenv("XDG_DATA_HOME");
  char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
  std::string dir = pref ? pref : "";
  SDL_free(pref);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace plat::sdl
