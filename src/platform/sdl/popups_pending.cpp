// Stand-ins until the desktop pop-ups land; delete when they replace it.
#include "platform/sdl/desktop_popups.h"

namespace plat::sdl {
namespace {

// Opens nothing: show() passes the URL to the host's printLine and leaves the listener unused, so
// isOpen() is false even straight after show() and close() has nothing to undo.
class PendingWebPopup : public WebPopup {
 public:
  explicit PendingWebPopup(DesktopHost& host) : host_(host) {}
  void show(const std::string& url, WebRequestListener) override {
    host_.printLine("web pop-up not available yet: " + url);
  }
  void close() override {}
  bool isOpen() const override { return false; }

 private:
  // Held by reference, so the host must outlive the pop-up.
  DesktopHost& host_;
};

class PendingStoreRating : public StoreRating {
 public:
  explicit PendingStoreRating(DesktopHost& host) : host_(host) {}
  void show(const std::string& packageId) override {
    host_.printLine("store rating not available yet: " + packageId);
  }

 private:
  DesktopHost& host_;
};

}  // namespace

std::unique_ptr<WebPopup> makeWebPopup(DesktopHost& host) {
  return std::make_unique<PendingWebPopup>(host);
}
std::unique_ptr<StoreRating> makeStoreRating(DesktopHost& host, const std::string&) {
  return std::make_unique<PendingStoreRating>(host);
}
// Gives null where the two makers above give an object, so test the pointer before using it.
std::unique_ptr<Overlay> makeTextFieldOverlay(DesktopHost&) { return nullptr; }

}  // namespace plat::sdl
