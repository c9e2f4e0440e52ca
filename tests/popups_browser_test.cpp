// What goes to the system browser: the rating page, and the leaderboard pages
// of a build without the web view.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/store_rating.h"
#include "platform/sdl/web_popup.h"

namespace {

// Stands in for the window around a pop-up: each hook only appends to a list, so a test can check
// which calls came and in what order. Posted functions wait until runPosted is called.
struct Recorded {
  std::vector<std::string> console, opened;
  std::vector<bool> blocked;
  std::deque<std::function<void()>> posted;

  // The hooks capture this object's address, so it has to outlive the pop-up that holds them; the
  // tests declare it first for that reason.
  plat::sdl::WebPopupHooks hooks() {
    plat::sdl::WebPopupHooks h;
    h.post = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
    h.setBlocked = [this](bool b) { blocked.push_back(b); };
    h.log = [this](const std::string& l) { console.push_back(l); };
    h.openInBrowser = [this](const std::string& u) { opened.push_back(u); };
    return h;
  }
  void runPosted() {
    while (!posted.empty()) {
      // Taken off the queue before it runs, since a function may post another; the loop then runs
      // that one in the same call.
      auto fn = std::move(posted.front());
      posted.pop_front();
      fn();
    }
  }
};

TEST(StoreRatingTest, OpensTheStorePageOrSaysWhyNot) {
  struct Case {
    std::string build, asked, opened;  // opened "" means a console line instead
  };
  // Each row gives the build's id, the id asked for and the address expected. An id asked for wins
  // over the build's own, and reserved characters are escaped: "a&b=c d" becomes "a%26b%3Dc%20d".
  // With neither id there is no address to open.
  const std::vector<Case> cases = {
      {"com.example.game", "", "https://play.google.com/store/apps/details?id=com.example.game"},
      {"", "org.other_app", "https://play.google.com/store/apps/details?id=org.other_app"},
      {"com.example.game", "org.other", "https://play.google.com/store/apps/details?id=org.other"},
      {"a&b=c d", "", "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    Recorded r;
    // The hooks object is a temporary, but its log function captures r and not the hooks, so it
    // stays valid afterwards.
    auto rating = plat::sdl::makeDesktopStoreRating(
        c.build, r.hooks().log, [&](const std::string& u) { r.opened.push_back(u); });
    rating->show(c.asked);
    if (c.opened.empty()) {
      EXPECT_TRUE(r.opened.empty());
      EXPECT_EQ(r.console.size(), 1u);
    } else {
      EXPECT_EQ(r.opened, std::vector<std::string>{c.opened}) << c.build << " / " << c.asked;
      EXPECT_TRUE(r.console.empty());
    }
  }
}

TEST(BrowserWebPopupTest, PagesOpenInTheBrowserWithOneConsoleLineForTheWholeRun) {
  Recorded r;
  auto popup = plat::sdl::makeBrowserWebPopup(r.hooks());
  int heard = 0;
  // The comma counts the call first and then returns true.
  auto listener = [&](const plat::WebRequestEvent&) { return ++heard, true; };
  popup->show("https://example.org/pages/mobile.php?data1=QQ==", listener);
  popup->show("https://example.org/pages/mobile_receive.php?data1=Qg==", listener);
  r.runPosted();
  EXPECT_EQ(r.opened, (std::vector<std::string>{"https://example.org/pages/mobile.php?data1=QQ==",
                                                "https://example.org/pages/mobile_receive.php?"
                                                "data1=Qg=="}));
  // Two pages were shown, yet the explanation is logged once.
  EXPECT_EQ(r.console.size(), 1u);
  EXPECT_EQ(heard, 0);  // the game cannot follow the browser
  EXPECT_FALSE(popup->isOpen());
  EXPECT_TRUE(r.blocked.empty());
}

TEST(BrowserWebPopupTest, AddressWithoutServerFailsAfterTheOpeningHandler) {
  Recorded r;
  auto popup = plat::sdl::makeBrowserWebPopup(r.hooks());
  std::vector<plat::WebRequestEvent> heard;
  popup->show("/pages/mobile.php?data1=", [&](const plat::WebRequestEvent& ev) {
    heard.push_back(ev);
    return false;
  });
  // The failure is posted, not reported from inside show(): until the queue runs, the listener has
  // heard nothing and the pop-up counts as open.
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(popup->isOpen());
  r.runPosted();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].errorCode, plat::kCannotConnectCode);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_TRUE(r.opened.empty());
  // Input is blocked while the failure is pending and released again, so a failed page cannot
  // leave the game deaf.
  EXPECT_EQ(r.blocked, (std::vector<bool>{true, false}));
}

}  // namespace
