// The web pop-up without a web view of our own: the address goes to the
// system browser. The game cannot see what the browser loads, so its listener
// hears nothing, except for an address no browser could load, which fails as
// an unreachable server does with the web view.
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdl/web_popup.h"

namespace plat::sdl {

namespace {

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  std::size_t from = 0;
  while (from <= dirs.size()) {
    std::size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    std::string dir = dirs.substr(from, to - from);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

class BrowserWebPopup : public DesktopWebPopup {
 public:
  explicit BrowserWebPopup(WebPopupHooks hooks) : hooks_(std::move(hooks)) {}

  void show(const std::string& url, WebRequestListener listener) override {
    close();
    ++generation_;
    if (!isWebAddress(url)) {
      // Open until the listener has heard the failure, as the web view is.
      open_ = true;
      listener_ = std::move(listener);
      hooks_.setBlocked(true);
      std::uint64_t gen = generation_;
      hooks_.post([this, gen, url] {
        if (gen != generation_ || !open_) return;
        WebRequestListener l = listener_;  // the listener may open another pop-up
        bool stay = l ? l(unreachableEvent(url)) : true;
        if (!stay && gen == generation_) close();
      });
      return;
    }
    if (!told_) {
      hooks_.log(
          "No web view in this build: the leaderboard pages open in the system browser, "
          "where the game cannot follow them.");
      told_ = true;
    }
    hooks_.openInBrowser(url);
  }

  void close() override {
    if (!open_) return;
    open_ = false;
    listener_ = nullptr;
    hooks_.setBlocked(false);
  }

  bool isOpen() const override { return open_; }

 private:
  WebPopupHooks hooks_;
  WebRequestListener listener_;
  std::uint64_t generation_ = 0;
  bool open_ = false;
  bool told_ = false;
};

}  // namespace

void openInSystemBrowser(const std::string& url,
                         const std::function<void(const std::string&)>& log) {
  // SDL_OpenURL reports success whenever it could start a process, so look
  // for the opener first.
  if (!onPath("xdg-open")) {
    log("Cannot open " + url + ": xdg-open is not installed.");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log("Cannot open " + url + ": " + SDL_GetError());
}

std::unique_ptr<DesktopWebPopup> makeBrowserWebPopup(WebPopupHooks hooks) {
  return std::make_unique<BrowserWebPopup>(std::move(hooks));
}

}  // namespace plat::sdl
