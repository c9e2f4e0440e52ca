// The desktop's web pop-up: a WebKitGTK view in a GTK window of its own
// beside the game window, or, when the build has no WebKitGTK (or GTK cannot
// reach a display), the system browser, which the game cannot follow.
//
// The pop-up talks to the game only through the hooks: every listener call is
// posted as an event of its own, so it runs after the handler that opened the
// pop-up has returned, one at a time with every other event.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services.h"

namespace plat::sdl {

struct WindowFrame {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WebPopupHooks {
  std::function<void(std::function<void()>)> post;  // run as an event of its own
  std::function<void(bool)> setBlocked;             // the game takes no touches while open
  std::function<void(const std::string&)> log;      // one console line
  std::function<void(const std::string&)> openInBrowser;
  std::function<std::optional<WindowFrame>()> gameWindow;  // to stand beside it; may be empty
};

class DesktopWebPopup : public WebPopup {
 public:
  // Runs the view's own event loop for a moment; the game loop calls it on
  // every turn while needsPumping() holds.
  virtual void pump() {}
  virtual bool needsPumping() const { return false; }
  // How long the game loop may sleep while the view needs pumping.
  static constexpr int kPumpIntervalMs = 10;
};

// The best form this build and this machine allow.
std::unique_ptr<DesktopWebPopup> makeDesktopWebPopup(WebPopupHooks hooks);
// The form for a build without WebKitGTK.
std::unique_ptr<DesktopWebPopup> makeBrowserWebPopup(WebPopupHooks hooks);
// True when this build carries the web view.
bool webViewBuilt();

// Hands an address to the desktop's browser; says on the console when it
// cannot.
void openInSystemBrowser(const std::string& url,
                         const std::function<void(const std::string&)>& log);

}  // namespace plat::sdl
