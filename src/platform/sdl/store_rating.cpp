/*
 * Turns a request to rate the app into a store page address and hands that address to a callback
 * that opens it. The package comes from the call or, failing that, from the build, and is escaped
 * before it joins the fixed address. The last factory wires both callbacks to the desktop host, so
 * its console gets the log lines.
 */
#include "platform/sdl/store_rating.h"

#include <cstdio>

#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/web_popup.h"

namespace plat::sdl {

namespace {

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

class DesktopStoreRating : public StoreRating {
 public:
  DesktopStoreRating(std::string buildPackageId, std::function<void(const std::string&)> log,
                     std::function<void(const std::string&)> open)
      : buildPackageId_(std::move(buildPackageId)), log_(std::move(log)), open_(std::move(open)) {}

  void show(const std::string& packageId) override {
    const std::string& id = packageId.empty() ? buildPackageId_ : packageId;
    if (id.empty()) {
      log_("Rating page: no store package identifier was set for this build.");
      return;
    }
    open_(storePageAddress(id));
  }

 private:
  std::string buildPackageId_;
  std::function<void(const std::string&)> log_, open_;
};

}  // namespace

std::string storePageAddress(const std::string& packageId) {
  // Package names are letters, digits, "." and "_"; anything else is escaped
  // so that it cannot change the address around it.
  std::string out = kStorePage;
  // Bytes are read as unsigned so that one above 0x7F gives exactly two hex digits; a negative
  // value would widen to more. "a b" becomes "a%20b".
  for (unsigned char c : packageId) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '_' || c == '-';
    if (plain) {
      out += char(c);
    } else {
      // Room for the percent sign, two hex digits and the closing null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::unique_ptr<StoreRating> makeDesktopStoreRating(
    std::string buildPackageId, std::function<void(const std::string&)> log,
    std::function<void(const std::string&)> openInBrowser) {
  return std::make_unique<DesktopStoreRating>(std::move(buildPackageId), std::move(log),
                                              std::move(openInBrowser));
}

std::unique_ptr<StoreRating> makeStoreRating(DesktopHost& host, const std::string& packageId) {
  // The host is captured by reference and must outlive the rating object; the browser callback
  // carries its own copy of this logger.
  auto log = [&host](const std::string& line) { host.printLine(line); };
  return makeDesktopStoreRating(packageId, log,
                                [log](const std::string& url) { openInSystemBrowser(url, log); });
}

}  // namespace plat::sdl
