// The desktop web pop-up as the game gets it: web addresses go to the web
// view, which is loaded from its module beside the executable the first time
// one is shown; every other address, and every address when the view cannot
// be had (no module, no display), goes to the system browser.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/sdl/web_popup.h"
#include "platform/sdl/webview/gtk_web_popup.h"

namespace plat::sdl {

#ifdef SWIPESUM_HAVE_WEBKIT

namespace {

constexpr const char* kModuleFile = "libswipesum_webview.so";

std::string besideExecutable(const std::string& file) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return file;
  std::string exe(path, std::size_t(n));
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? file : exe.substr(0, slash + 1) + file;
}

class ViewOrBrowserWebPopup : public DesktopWebPopup {
 public:
  explicit ViewOrBrowserWebPopup(WebPopupHooks hooks)
      : hooks_(std::move(hooks)), browser_(makeBrowserWebPopup(hooks_)) {}

  void show(const std::string& url, WebRequestListener listener) override {
    close();
    if (isWebAddress(url) && loadView()) {
      view_->show(url, std::move(listener));
    } else {
      browser_->show(url, std::move(listener));
    }
  }
  void close() override {
    browser_->close();
    if (view_) view_->close();
  }
  bool isOpen() const override { return browser_->isOpen() || (view_ && view_->isOpen()); }
  void pump() override {
    if (view_) view_->pump();
  }
  bool needsPumping() const override { return view_ && view_->needsPumping(); }

 private:
  DesktopWebPopup* loadView() {
    if (tried_) return view_.get();
    tried_ = true;
    const std::string file = besideExecutable(kModuleFile);
    // Never closed: GTK cannot be unloaded once it has run.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto make =
        module ? reinterpret_cast<SwipesumNewGtkWebPopup>(dlsym(module, "swipesumNewGtkWebPopup"))
               : nullptr;
    if (!make) {
      const char* why = dlerror();
      hooks_.log("The web view cannot be loaded (" + std::string(why ? why : file) +
                 "); the leaderboard pages open in the system browser.");
      return nullptr;
    }
    view_.reset(make(&hooks_));
    if (!view_)
      hooks_.log(
          "The web view cannot reach a display; the leaderboard pages open in the "
          "system browser.");
    return view_.get();
  }

  WebPopupHooks hooks_;
  std::unique_ptr<DesktopWebPopup> browser_;
  std::unique_ptr<DesktopWebPopup> view_;
  bool tried_ = false;
};

}  // namespace

bool webViewBuilt() { return true; }

std::unique_ptr<DesktopWebPopup> makeDesktopWebPopup(WebPopupHooks hooks) {
  return std::make_unique<ViewOrBrowserWebPopup>(std::move(hooks));
}

#else

bool webViewBuilt() { return false; }

std::unique_ptr<DesktopWebPopup> makeDesktopWebPopup(WebPopupHooks hooks) {
  return makeBrowserWebPopup(std::move(hooks));
}

#endif

}  // namespace plat::sdl
