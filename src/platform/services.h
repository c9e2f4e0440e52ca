// Native services the game asks for: console, random numbers, Base64, the web
// pop-up, the store-rating pop-up and the banner advert.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Log lines: the parts joined by one tab.
class Console {
 public:
  virtual ~Console() = default;
  void print(std::initializer_list<std::string> parts);
  virtual void line(const std::string& l) = 0;
};

// One seeded generator. Whole numbers 1..n by rejection sampling on the raw
// output, so a seed gives the same board with every standard library.
class Random {
 public:
  void seed(std::uint32_t s) { gen_.seed(s); }
  int upTo(int n);  // 1..n, n >= 1

 private:
  std::mt19937 gen_;
};

// RFC 4648, standard alphabet with padding. Decoding invalid input gives
// nothing.
std::string base64Encode(const std::string& bytes);
std::optional<std::string> base64Decode(const std::string& text);

struct WebRequestEvent {
  WebRequestEvent(std::string address = "", std::optional<int> code = std::nullopt,
                  std::string message = "")
      : url(std::move(address)), errorCode(code), errorMessage(std::move(message)) {}

  std::string url;               // the address about to be requested (or that failed)
  std::optional<int> errorCode;  // set when loading failed
  std::string errorMessage;
  // True only when the request is for the pop-up's page itself; false for a
  // frame inside the page, and whenever the pop-up cannot tell which it is.
  bool mainFrame = true;
  // Who asked for the address: the page the pop-up showed, or the address
  // that redirected to it ("" when the pop-up cannot tell). Nothing for the
  // address the game opened the pop-up with.
  std::optional<std::string> initiator;
};
// Answers whether the pop-up stays open.
using WebRequestListener = std::function<bool(const WebRequestEvent&)>;

// A native web pop-up over the game. Every listener call comes after the
// handler that opened the pop-up has returned, one event at a time. While it
// is open the game takes no touches or taps. Opening one while another is
// open replaces it; the old listener hears nothing more.
class WebPopup {
 public:
  virtual ~WebPopup() = default;
  virtual void show(const std::string& url, WebRequestListener listener) = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
};

// Both backends open only absolute http:// or https:// addresses. Any other
// (the game built without a leaderboard address) fails as an unreachable
// server would: the listener hears this load error, posted after the
// opening handler has returned.
bool isWebAddress(const std::string& url);
constexpr int kCannotConnectCode = -1;
constexpr const char* kCannotConnectMessage = "cannot connect";
WebRequestEvent unreachableEvent(const std::string& url);

class StoreRating {
 public:
  virtual ~StoreRating() = default;
  // Opens the store's rating page for the app's package.
  virtual void show(const std::string& packageId) = 0;
};

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(const std::string& network, const std::string& adUnitId) = 0;
  virtual void showBanner(const std::string& adUnitId, float x, float y) = 0;
};

}  // namespace plat
