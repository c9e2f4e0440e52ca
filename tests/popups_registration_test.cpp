// The whole game with the desktop's own web pop-up and text field, under X,
// against a leaderboard server on 127.0.0.1: a player types a name on the
// stats page, submits it, and the server's pages register it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app.h"
#include "config.h"
#include "game/scene/game.h"
#include "game/scene/scene.h"
#include "platform/platform.h"
#include "platform/sdl/text_field.h"
#include "platform/sdl/web_popup.h"
#include "support/page_server.h"
#include "support/x_display.h"

namespace {

namespace fs = std::filesystem;
using testsupport::PageServer;

// The keys and values of a query, percent-escapes undone.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& query) {
  // Turns "%26" into "&" by reading the two characters after the percent sign as hex. A percent
  // sign with fewer than two characters after it is copied as it stands, and so is "+".
  auto unescape = [](const std::string& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '%' && i + 2 < v.size()) {
        out += char(std::stoi(v.substr(i + 1, 2), nullptr, 16));
        // Skips the two digits; the loop's own step then passes the percent sign.
        i += 2;
      } else {
        out += v[i];
      }
    }
    return out;
  };
  std::vector<std::pair<std::string, std::string>> out;
  std::stringstream in(query);
  std::string pair;
  // The query is split at "&" before anything is unescaped, so an escaped "&" inside a value does
  // not cut it in two.
  while (std::getline(in, pair, '&')) {
    // Only the first "=" separates, so the padding of a base64 value such as "QQ==" stays in the
    // value. A key without "=", such as "justReg", gets an empty value, because substr up to npos
    // takes the whole piece.
    std::size_t eq = pair.find('=');
    out.emplace_back(pair.substr(0, eq),
                     eq == std::string::npos ? "" : unescape(pair.substr(eq + 1)));
  }
  return out;
}

class SilentAudio : public plat::Audio {
 public:
  plat::SoundId load(const std::string&) override { return 1; }
  // A positive channel is handed back as given; zero or a negative one, which leaves the choice to
  // the player, gets channel 1.
  int play(plat::SoundId, int channel) override { return channel > 0 ? channel : 1; }
  void setVolume(float v, int channel) override { volumes_[channel] = v; }
  float volume(int channel) const override {
    auto it = volumes_.find(channel);
    // A channel whose volume was never set reports full volume.
    return it == volumes_.end() ? 1 : it->second;
  }
  void setMasterVolume(float v) override { master_ = v; }
  float masterVolume() const override { return master_; }

 private:
  std::map<int, float> volumes_;
  float master_ = 1;
};

class NoAds : public plat::Ads {
 public:
  void init(const std::string&, const std::string&) override {}
  void showBanner(const std::string&, float, float) override {}
};

class NoRating : public plat::StoreRating {
 public:
  void show(const std::string&) override {}
};

// Appends to a list it does not own; the list must live longer than the Platform that holds this
// console.
class LinesConsole : public plat::Console {
 public:
  explicit LinesConsole(std::vector<std::string>& lines) : lines_(lines) {}
  void line(const std::string& l) override { lines_.push_back(l); }

 private:
  std::vector<std::string>& lines_;
};

// The game on a Platform of its own: a virtual clock for the timers, the
// desktop web pop-up pumped by a loop like the window's.
class DesktopRegistration : public ::testing::Test {
 protected:
  // A skip or a failed assertion returns from here at once, so the folder may still be empty when
  // TearDown runs. The tests with several cases also call this themselves to get a new folder for
  // each case.
  void SetUp() override {
#ifndef SWIPESUM_HAVE_WEBKIT
    GTEST_SKIP() << "built without WebKitGTK";
#endif
    REQUIRE_X_DISPLAY();
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);  // loopback pages only
    ASSERT_TRUE(server.running());
    // mkdtemp writes the chosen name over the X's, so this must be a writable array, and the
    // folder's name is read from it afterwards.
    char tmpl[] = "/tmp/swipesum-popups-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder = tmpl;
  }
  void TearDown() override {
    // The game goes before its documents folder does, so nothing in it is still using the files
    // when they are removed.
    platform.reset();
    if (!folder.empty()) fs::remove_all(folder);
  }

  void writeRecord(const std::string& file, const std::string& value) {
    // The stream is a temporary that closes at the end of the statement, so the record is complete
    // on disk before start() launches the game.
    std::ofstream(fs::path(folder) / file) << value;
  }
  // A missing file gives nullopt and an empty one gives "", so a test can tell a record never
  // written from one written empty.
  std::optional<std::string> record(const std::string& file) {
    std::ifstream in(fs::path(folder) / file);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Builds the services, then the Platform, then the game on top of it. Records a test wants the
  // game to find are written before this call.
  void start(const std::string& leaderboardBase) {
    plat::Settings settings;
    settings.leaderboardBaseUrl = leaderboardBase;
    plat::Services s;
    s.audio = std::make_unique<SilentAudio>();
    s.console = std::make_unique<LinesConsole>(console);
    plat::sdl::WebPopupHooks hooks;
    // The platform does not exist yet when the hooks are made; they look it up through the fixture
    // when called, which is after it has been assigned below.
    hooks.post = [this](std::function<void()> fn) { platform->post(std::move(fn)); };
    hooks.setBlocked = [this](bool b) { platform->input.setBlocked(b); };
    hooks.log = [this](const std::string& l) { console.push_back(l); };
    hooks.openInBrowser = [this](const std::string& url) { browser.push_back(url); };
    auto popup = plat::sdl::makeDesktopWebPopup(std::move(hooks));
    // The plain pointer is taken before ownership moves into the services. It is good only as long
    // as the platform lives.
    web = popup.get();
    s.webPopup = std::move(popup);
    s.storeRating = std::make_unique<NoRating>();
    s.ads = std::make_unique<NoAds>();
    // Game time is nowMs and moves only in advance(), so no timer depends on how fast the machine
    // is.
    s.clockMs = [this] { return nowMs; };
    s.calendarSeconds = [] { return std::int64_t(1700000000); };
    s.documentsFolder = folder;
    s.assetDir = SWIPESUM_ASSET_DIR;
    platform = std::make_unique<plat::Platform>(contentConfig(640, 1136), 640, 1136, settings,
                                                std::move(s));
    // The tests call the editor directly instead of sending key events, so there is no system text
    // input to switch on or off.
    fields = std::make_unique<plat::sdl::TextFieldEditor>(platform->display, [](bool) {});
    game::registerGameScene(*platform);
    appMain(*platform);
    advance(1500);  // the splash
  }

  void advance(std::int64_t ms) {
    // The clock moves first, so that the pump already sees the new time.
    nowMs += ms;
    platform->pump();
  }
  // A press at (centerX + dx, contentH + dy): began and ended there.
  void press(float dx, float dy) {
    float x = platform->display.contentCenterX() + dx;
    // Offsets count from the bottom edge: dy = -150 is a point 150 units above it.
    float y = float(platform->display.contentHeight()) + dy;
    platform->input.touch(plat::Phase::Began, x, y);
    platform->pump();
    platform->input.touch(plat::Phase::Ended, x, y);
    platform->pump();
  }
  void toStatsPage() {
    press(0, -210);  // the launch pop-up's "close"
    press(0, -272);  // "stats"
  }
  // Turns of the loop, as the window runs them, until the pop-up has closed.
  bool runUntilClosed(int timeoutMs = 20000) {
    // The limit is in real time, because the web view loads its pages in real time whatever the
    // game's clock says.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (web->needsPumping()) web->pump();
      // Game time advances by the same interval the loop sleeps, and this pump comes after the
      // pop-up's, so what the pop-up has just posted can run before isOpen() is asked.
      advance(plat::sdl::DesktopWebPopup::kPumpIntervalMs);
      if (!web->isOpen()) return true;
      std::this_thread::sleep_for(
          std::chrono::milliseconds(plat::sdl::DesktopWebPopup::kPumpIntervalMs));
    }
    return false;
  }
  bool shows(const std::string& text) {
    // The whole text must match, capitals and spaces included.
    for (const plat::DisplayObject* o : platform->display.drawOrder())
      if (o->kind() == plat::Kind::Text && o->text() == text) return true;
    return false;
  }
  game::Game& g() { return *game::currentGame(*platform); }

  PageServer server{testsupport::leaderboardPages()};
  std::string folder;
  std::int64_t nowMs = 0;
  // Declared before the platform, and so destroyed after it: the console service and the hooks
  // write into these lists.
  std::vector<std::string> console, browser;
  std::unique_ptr<plat::Platform> platform;
  plat::sdl::DesktopWebPopup* web = nullptr;
  std::unique_ptr<plat::sdl::TextFieldEditor> fields;
};

TEST_F(DesktopRegistration, TypedNameIsRegisteredThroughTheServersPages) {
  writeRecord("solved.txt", "3");
  writeRecord("time_solved.txt", "61500");
  start(server.base());
  toStatsPage();
  ASSERT_TRUE(g().textField);

  // The name as a player types it, "&" and a blank and a non-ASCII letter in it.
  float cx = platform->display.contentCenterX(), h = float(platform->display.contentHeight());
  // The press goes to the editor and not through input.touch(), since here no window passes clicks
  // to the field.
  ASSERT_TRUE(fields->press(cx, h - 340));
  fields->type("Zoë");
  fields->type(" & Co");
  fields->submit();
  press(0, -150);  // "submit"
  EXPECT_TRUE(web->isOpen());
  EXPECT_TRUE(platform->input.blocked());

  ASSERT_TRUE(runUntilClosed());
  // The registration page first, with the name, the mark "new", the count
  // and the best time in its five keys; then the server's "justReg" page.
  std::vector<std::string> asked = server.requests();
  // The exact count also shows that no page was asked for twice.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "/pages/registered.php?justReg=1");
  const std::string path = "/pages/mobile_receive.php?";
  ASSERT_EQ(asked[0].rfind(path, 0), 0u) << asked[0];
  std::vector<std::pair<std::string, std::string>> keys = queryOf(asked[0].substr(path.size()));
  ASSERT_EQ(keys.size(), 5u) << asked[0];
  const std::vector<std::string> expected = {"Zoë & Co", "new", "3", "61500"};
  // The first four keys carry base64, so k = 0 checks that data1 decodes to the typed name, blank
  // and "&" intact. The fifth is left out of the loop because it arrives as plain digits.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(keys[k].first, "data" + std::to_string(k + 1));
    EXPECT_EQ(plat::base64Decode(keys[k].second), expected[k]) << keys[k].first;
  }
  EXPECT_EQ(keys[4], (std::pair<std::string, std::string>{"data5", "61500"}));
  EXPECT_EQ(record("player.txt"), "Zoë & Co");
  // The request carried "new"; once the server has confirmed, the mark kept on disk is "old".
  EXPECT_EQ(record("tabim.txt"), "old");
  EXPECT_TRUE(shows("Hi   Zoë & Co!"));
  EXPECT_FALSE(platform->input.blocked());
  EXPECT_TRUE(browser.empty());
}

// The server's page sends the player on to a page of another host, which
// tries to pass for the server's confirmation; or a frame inside the
// server's own page does. Only the server's own page may register the name.
TEST_F(DesktopRegistration, NoPageButTheServersOwnConfirmsTheRegistration) {
  const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::closedPort());
  struct Case {
    const char* what;
    std::string lure;  // the other host's page, or the server's page with a frame
    // True when the server answers the registration request with the lure itself; otherwise its
    // answer sends the player to the other host, which serves the lure.
    bool onServer;
    bool errorShown;
    // False unless a row says otherwise; only the last row, where the server itself redirects,
    // sets it.
    bool registered = false;
  };
  // A page that leaves by script after 30 ms, so the move comes from a loaded page and not from a
  // redirect in the server's answer.
  auto goesTo = [](const std::string& url) {
    return "<html><body>one moment<script>setTimeout(function() { location.href = '" + url +
           "'; }, 30);</script></body></html>";
  };
  // SERVER stands for the server's address, which is known only once that case's server runs. The
  // row with a frame on the dead port closes the pop-up itself after 1500 ms through
  // close_web_popup, so it ends with neither an error nor a registration.
  const Case cases[] = {
      {"a script goes to the server's address", goesTo("SERVER/pages/registered.php?justReg=1"),
       false, false},
      {"a redirect to the server's host on a dead port",
       std::string(testsupport::kRedirectTo) + dead + "/?justReg", false, true},
      {"a script goes to the dead port", goesTo(dead + "/?justReg"), false, true},
      {"a frame loads the dead port",
       "<html><body><iframe src='" + dead +
           "/?justReg'></iframe><script>setTimeout(function() {"
           " location.href = 'SERVER/pages/bye.php?close_web_popup=1'; }, 1500);</script>"
           "</body></html>",
       false, false},
      {"a frame inside the server's page goes to its confirmation",
       "<html><body><iframe src='/pages/registered.php?justReg=1'></iframe></body></html>", true,
       false},
      {"the server redirects to its confirmation",
       std::string(testsupport::kRedirectTo) + "SERVER/pages/registered.php?justReg=1", true, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework prepares the fixture once per test, not per case. Doing it again here gives
    // every row an empty folder, so a name registered by one row cannot show up in the next.
    TearDown();
    SetUp();
    PageServer own(testsupport::leaderboardPages());
    PageServer elsewhere({}, "127.0.0.2");
    ASSERT_TRUE(own.running() && elsewhere.running()) << "127.0.0.2 cannot be served here";
    std::string page = c.lure;
    // Searches from the start after each replacement until no mark is left; this ends because the
    // address put in does not contain the mark. The 6 is the mark's length.
    for (std::size_t at; (at = page.find("SERVER")) != std::string::npos;)
      page.replace(at, 6, own.base());
    elsewhere.setPage("/lure.php", page);
    own.setPage("/pages/mobile_receive.php",
                c.onServer ? page : goesTo(elsewhere.base() + "/lure.php"));
    writeRecord("solved.txt", "3");
    writeRecord("time_solved.txt", "61500");
    start(own.base());
    toStatsPage();
    float cx = platform->display.contentCenterX(), h = float(platform->display.contentHeight());
    ASSERT_TRUE(fields->press(cx, h - 340));
    fields->type("Ana");
    fields->submit();
    press(0, -150);  // "submit"
    ASSERT_TRUE(web->isOpen());
    ASSERT_TRUE(runUntilClosed());
    // Without this, a row could pass merely because the player never reached the other host.
    if (!c.onServer) {
      EXPECT_TRUE(elsewhere.requested("/lure.php"));
    }
    // For a row that must not register, the file may not exist at all; an empty one would fail
    // too.
    EXPECT_EQ(record("player.txt"),
              c.registered ? std::optional<std::string>("Ana") : std::nullopt);
    EXPECT_EQ(record("tabim.txt"), c.registered ? std::optional<std::string>("old") : std::nullopt);
    EXPECT_EQ(shows("Hi   Ana!"), c.registered);
    EXPECT_EQ(shows("Error. cannot connect to the internet!"), c.errorShown);
  }
}

// Runs the stats page once for a new player and once for a registered one. The two error texts
// differ only in the capital of "cannot", and shows() compares exactly, so each case proves its
// own page's text.
TEST_F(DesktopRegistration, UnreachableServerPutsUpEachPagesErrorText) {
  struct Case {
    bool registered;
    float controlDy;
    std::string error;
  };
  for (const Case& c : {Case{false, -150, "Error. cannot connect to the internet!"},
                        Case{true, -150, "Error. Cannot connect to the internet!"}}) {
    TearDown();
    SetUp();
    writeRecord("solved.txt", "3");
    writeRecord("time_solved.txt", "61500");
    // With a name on record the page offers the leaderboard in place of the form, so this case
    // types nothing.
    if (c.registered) writeRecord("player.txt", "Ana");
    start("http://127.0.0.1:" + std::to_string(testsupport::closedPort()));
    toStatsPage();
    if (!c.registered) {
      float cx = platform->display.contentCenterX(), h = float(platform->display.contentHeight());
      fields->press(cx, h - 340);
      fields->type("Ana");
      fields->submit();
    }
    press(0, c.controlDy);  // "submit" or "leaderboard"
    ASSERT_TRUE(web->isOpen()) << c.error;
    ASSERT_TRUE(runUntilClosed()) << c.error;
    EXPECT_TRUE(shows(c.error));
    EXPECT_FALSE(platform->input.blocked());
    // Holds for the registered player too: only player.txt was written beforehand, and a failed
    // page must not add the mark.
    EXPECT_EQ(record("tabim.txt"), std::nullopt);
  }
}

}  // namespace
