// The desktop web pop-up with the real web view, under X, against pages served
// on 127.0.0.1: what its listener hears, in which order, and when it closes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/web_popup.h"
#include "support/page_server.h"
#include "support/x_display.h"

#ifdef SWIPESUM_HAVE_WEBKIT
#include <gtk/gtk.h>
#endif

namespace {

using plat::WebRequestEvent;
using plat::sdl::DesktopWebPopup;
using testsupport::PageServer;

// The game's side of the loop: posted events run in order between pumps, and
// every call the pop-up makes on the game is written down.
class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef SWIPESUM_HAVE_WEBKIT
    // A skip in SetUp also keeps the test body from running, so no test reaches popup while it is
    // still null. The fatal assertion on the server below has the same effect.
    GTEST_SKIP() << "built without WebKitGTK";
#endif
    REQUIRE_X_DISPLAY();
    // Containers seldom let WebKit's sandbox start; these pages are ours.
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    ASSERT_TRUE(server.running());
    plat::sdl::WebPopupHooks hooks;
    // Posted work is queued, not run here; runUntil carries it out. That lets the tests see that
    // show() returns before its listener has been called.
    hooks.post = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
    hooks.setBlocked = [this](bool b) { blocked.push_back(b); };
    hooks.log = [this](const std::string& l) { console.push_back(l); };
    hooks.openInBrowser = [this](const std::string& url) { browser.push_back(url); };
    hooks.gameWindow = [] { return plat::sdl::WindowFrame{0, 0, 450, 800}; };
    popup = plat::sdl::makeDesktopWebPopup(std::move(hooks));
  }

  // Turns of the game loop until done() holds or time runs out.
  bool runUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      // Pumping comes before draining, so whatever the web view posts during this pump runs in the
      // same turn.
      if (popup->needsPumping()) popup->pump();
      while (!posted.empty()) {
        // The function is moved out and popped before it runs, because it may post more work to
        // this same queue. Anything it adds is picked up by this loop before done() is asked.
        auto fn = std::move(posted.front());
        posted.pop_front();
        fn();
      }
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(DesktopWebPopup::kPumpIntervalMs));
    }
    // done() is not asked again once time is up, so a condition that comes true during the last
    // sleep still counts as a timeout.
    return false;
  }
  // A few more turns, for what should not happen.
  void settle(int ms = 600) {
    // The condition never holds, so this runs for the full time and the false it returns means
    // nothing.
    runUntil([] { return false; }, ms);
  }

  // A listener that writes down what it hears and closes on "close_web_popup".
  plat::WebRequestListener recorder(std::vector<WebRequestEvent>& heard) {
    return [&heard](const WebRequestEvent& ev) {
      heard.push_back(ev);
      // errorCode is optional, so this tests whether there is an error at all, not whether its
      // code is nonzero. Returning false closes the pop-up after a failed load.
      if (ev.errorCode) return false;
      return ev.url.find("close_web_popup") == std::string::npos;
    };
  }

  PageServer server{testsupport::leaderboardPages()};
  std::deque<std::function<void()>> posted;
  std::vector<bool> blocked;
  std::vector<std::string> console, browser;
  // Declared last and so destroyed first: the hooks write into the members above, which must still
  // exist while the pop-up is torn down.
  std::unique_ptr<DesktopWebPopup> popup;
};

// Keeps only the addresses, so an order of visits can be compared in one check. An address that
// was asked about and then failed appears twice.
std::vector<std::string> urls(const std::vector<WebRequestEvent>& heard) {
  std::vector<std::string> out;
  for (const auto& ev : heard) out.push_back(ev.url);
  return out;
}

TEST_F(WebViewTest, RegistrationPagesAreFollowedInOrderUntilTheServerClosesThePopup) {
  std::vector<WebRequestEvent> heard;
  std::string first = server.base() + "/pages/mobile_receive.php?data1=QW5h&data2=bmV3&data3=Mw==" +
                      "&data4=NjE1MDA=&data5=61500";
  std::string storedName;
  // Unlike recorder(), this listener does not close on an error, so a failed load would stay in
  // heard for the check on errorCode below.
  popup->show(first, [&](const WebRequestEvent& ev) {
    heard.push_back(ev);
    if (ev.url.find("justReg") != std::string::npos) storedName = "Ana";
    return ev.url.find("close_web_popup") == std::string::npos;
  });
  // Nothing is heard inside the handler that opened it.
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(popup->isOpen());

  ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); }));
  // The closing address is in the list although it is never loaded: the listener is asked about
  // each address before it is fetched.
  EXPECT_EQ(urls(heard), (std::vector<std::string>{
                             first,
                             server.base() + "/pages/registered.php?justReg=1",
                             server.base() + "/pages/bye.php?close_web_popup=1",
                         }));
  for (const auto& ev : heard) EXPECT_FALSE(ev.errorCode) << ev.url << ": " << ev.errorMessage;
  EXPECT_EQ(storedName, "Ana");
  // The refused address was never fetched.
  EXPECT_FALSE(server.requested("/pages/bye.php"));
  // One block and one release for the whole visit; moving from page to page must not touch the
  // game's input state again.
  EXPECT_EQ(blocked, (std::vector<bool>{true, false}));
  EXPECT_TRUE(browser.empty());
}

TEST_F(WebViewTest, FalseForTheFirstAddressClosesBeforeAnythingLoads) {
  std::vector<std::string> heard;
  popup->show(server.base() + "/pages/mobile.php?data1=", [&](const WebRequestEvent& ev) {
    heard.push_back(ev.url);
    return false;
  });
  ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); }));
  // Extra turns after the close give a late fetch or a second listener call the chance to show up.
  settle();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FALSE(server.requested("/pages/mobile.php"));
}

TEST_F(WebViewTest, RefusedConnectionReportsAnErrorCodeAndTheListenerClosesIt) {
  std::vector<WebRequestEvent> heard;
  std::string url =
      "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/pages/mobile.php?data1=";
  popup->show(url, recorder(heard));
  ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); }));
  // Two calls for one address: first the question whether to load it, then the failure.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].url, url);
  EXPECT_FALSE(heard[0].errorCode);
  EXPECT_EQ(heard[1].url, url);
  ASSERT_TRUE(heard[1].errorCode);
  EXPECT_NE(*heard[1].errorCode, 0);
  // Leaves out the first letter so that both "Connect" and "connect" match.
  EXPECT_NE(heard[1].errorMessage.find("onnect"), std::string::npos) << heard[1].errorMessage;
  EXPECT_EQ(blocked, (std::vector<bool>{true, false}));
}

TEST_F(WebViewTest, AddressThatIsNotAbsoluteHttpFailsLikeAnUnreachableServer) {
  for (std::string url : {"/pages/mobile.php?data1=", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    std::vector<WebRequestEvent> heard;
    popup->show(url, recorder(heard));
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); })) << url;
    // A single call here, against two for a refused connection: the address fails without the
    // listener first being asked to allow it.
    ASSERT_EQ(heard.size(), 1u) << url;
    EXPECT_EQ(heard[0].url, url);
    EXPECT_EQ(heard[0].errorCode, plat::kCannotConnectCode);
  }
  EXPECT_TRUE(browser.empty());
}

TEST_F(WebViewTest, SecondOpenReplacesTheFirstAndTheOldListenerHearsNothingMore) {
  std::vector<WebRequestEvent> first, second;
  popup->show(server.base() + "/pages/mobile_receive.php?data1=", recorder(first));
  // No turn of the loop runs between the two calls, so the first pop-up is replaced before its
  // listener has heard even its own address.
  popup->show(server.base() + "/pages/mobile.php?data1=", recorder(second));
  ASSERT_TRUE(runUntil([&] { return server.requested("/pages/mobile.php"); }));
  settle();
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(urls(second), (std::vector<std::string>{server.base() + "/pages/mobile.php?data1="}));
  EXPECT_TRUE(popup->isOpen());
  popup->close();
  EXPECT_FALSE(popup->isOpen());
  // Only the last entry is checked, which leaves open how often the state changes while one pop-up
  // replaces another.
  EXPECT_EQ(blocked.back(), false);
}

TEST_F(WebViewTest, ReopeningFromInsideTheListenerKeepsTheNewPopup) {
  std::vector<WebRequestEvent> second;
  popup->show(server.base() + "/pages/mobile.php?first", [&](const WebRequestEvent&) {
    popup->show(server.base() + "/pages/mobile.php?second", recorder(second));
    return false;  // meant for the old pop-up, which is gone already
  });
  ASSERT_TRUE(runUntil([&] { return server.requested("/pages/mobile.php?second"); }));
  settle();
  EXPECT_EQ(second.size(), 1u);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_FALSE(server.requested("/pages/mobile.php?first"));
}

// The page processes this test program has started.
std::vector<pid_t> webProcesses() {
  std::vector<pid_t> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The line reads "pid (name) state parent ...". The name may itself hold spaces or
    // parentheses, hence the first "(" and the last ")".
    std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    // Linux cuts process names to 15 characters, so the last "s" of WebKitWebProcess is missing.
    // For "4321 (WebKitWebProces) S 4300", open is 5, the text before it gives 4321, and the entry
    // counts only if this program is process 4300.
    if (parent == getpid() && line.compare(open + 1, 15, "WebKitWebProces") == 0)
      out.push_back(pid_t(std::stoi(line.substr(0, open))));
  }
  return out;
}

TEST_F(WebViewTest, PageWhoseProcessDiesFailsLikeALoad) {
  std::vector<WebRequestEvent> heard;
  popup->show(server.base() + "/pages/mobile.php?crash", recorder(heard));
  ASSERT_TRUE(runUntil([&] { return server.requested("/pages/mobile.php?crash"); }));
  settle(300);
  std::vector<pid_t> pages = webProcesses();
  // With nothing to kill, the wait below would merely time out; this names the real cause.
  ASSERT_FALSE(pages.empty());
  for (pid_t p : pages) kill(p, SIGKILL);
  ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); }));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[1].errorCode);
}

#ifdef SWIPESUM_HAVE_WEBKIT
GtkWindow* popupWindow() {
  GList* all = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* l = all; l; l = l->next)
    if (gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_WINDOW(l->data);
  // Frees only the list nodes; the windows in it still belong to GTK.
  g_list_free(all);
  return found;
}

TEST_F(WebViewTest, EscapeAndClosingTheWindowCloseWithNoListenerCall) {
  for (bool escape : {true, false}) {
    std::vector<WebRequestEvent> heard;
    // Each round has its own query, so the wait below cannot be satisfied by the request from the
    // round before.
    std::string page = std::string("/pages/mobile.php?") + (escape ? "escape" : "close");
    popup->show(server.base() + page, recorder(heard));
    ASSERT_TRUE(runUntil([&] { return server.requested(page) && popupWindow(); }));
    settle(300);
    ASSERT_EQ(heard.size(), 1u);
    GtkWindow* w = popupWindow();
    ASSERT_NE(w, nullptr);
    if (escape) {
      GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
      // gdk_event_free drops a reference on the event's window, so the event needs one of its own.
      key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(w))));
      key->key.keyval = GDK_KEY_Escape;
      key->key.send_event = TRUE;
      gdk_event_set_device(
          key, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
      // Hands the key straight to GTK, so the test does not depend on the window having keyboard
      // focus under X.
      gtk_main_do_event(key);
      gdk_event_free(key);
    } else {
      // GTK delivers this close request from its main loop, so the pop-up is still open here and
      // needs the turns below.
      gtk_window_close(w);
    }
    ASSERT_TRUE(runUntil([&] { return !popup->isOpen(); })) << (escape ? "Escape" : "close");
    settle(300);
    // The one call is the question about the first address; a close by the user adds none.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(blocked.back(), false);
  }
}
#endif

}  // namespace
