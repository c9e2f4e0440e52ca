// The web pop-up joined to the window's loop: its view is pumped on every
// turn while it is open, and the game window's Escape is a back button too.
#include <SDL.h>

#include "platform/platform.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/web_popup.h"

namespace plat::sdl {

namespace {

// The web pop-up as the game sees it, and as the loop serves it.
class LoopWebPopup : public WebPopup, public Overlay {
 public:
  explicit LoopWebPopup(DesktopHost& host) : host_(host) {
    WebPopupHooks hooks;
    hooks.post = [&host](std::function<void()> fn) {
      if (Platform* p = host.platform()) p->post(std::move(fn));
    };
    hooks.setBlocked = [&host](bool blocked) {
      if (Platform* p = host.platform()) p->input.setBlocked(blocked);
    };
    hooks.log = [&host](const std::string& line) { host.printLine(line); };
    hooks.openInBrowser = [&host](const std::string& url) {
      openInSystemBrowser(url, [&host](const std::string& line) { host.printLine(line); });
    };
    hooks.gameWindow = [&host]() -> std::optional<WindowFrame> {
      SDL_Window* w = host.window();
      if (!w) return std::nullopt;
      WindowFrame f;
      SDL_GetWindowPosition(w, &f.x, &f.y);
      SDL_GetWindowSize(w, &f.w, &f.h);
      return f;
    };
    popup_ = makeDesktopWebPopup(std::move(hooks));
    host_.addOverlay(this);
  }
  ~LoopWebPopup() override { host_.removeOverlay(this); }

  void show(const std::string& url, WebRequestListener listener) override {
    popup_->show(url, std::move(listener));
  }
  void close() override { popup_->close(); }
  bool isOpen() const override { return popup_->isOpen(); }

  // The game window's Escape is the back button too.
  bool handleEvent(const SDL_Event& e) override {
    if (e.type != SDL_KEYDOWN || !popup_->isOpen()) return false;
    if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
    popup_->close();
    return true;
  }
  void poll() override {
    if (popup_->needsPumping()) popup_->pump();
  }
  int pollWaitMs() const override {
    return popup_->needsPumping() ? DesktopWebPopup::kPumpIntervalMs : -1;
  }

 private:
  DesktopHost& host_;
  std::unique_ptr<DesktopWebPopup> popup_;
};

}  // namespace

std::unique_ptr<WebPopup> makeWebPopup(DesktopHost& host) {
  return std::make_unique<LoopWebPopup>(host);
}

}  // namespace plat::sdl
