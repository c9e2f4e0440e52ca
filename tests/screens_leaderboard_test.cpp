// Registration and the leaderboard: the addresses the game builds, what it
// answers to each page request, and what it stores on "justReg".
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/screens/internal.h"
#include "game/screens/leaderboard.h"
#include "support/screens_harness.h"

namespace {

using namespace testsupport;

// Checks the address rules on their own with tables of cases, then plays registration and the
// leaderboard through the game with a headless web pop-up in place of a browser. Records written
// before the menu opens decide which page "stats" shows: without a stored name the form with its
// text field, with one the leaderboard. A submitted name goes into the pop-up's address, and the
// game's listener then answers the pop-up's requests: true keeps it open, false closes it. A
// justReg request from the server stores the name and shows the greeting lines that "submit" had
// left hidden.
constexpr const char* kBase = "https://lb.example.org";

plat::headless::Options withServer(const std::string& base = kBase) {
  plat::headless::Options o = gameOptions();
  o.settings.leaderboardBaseUrl = base;
  return o;
}

// From the start menu to the registration pop-up: a solved puzzle and a best
// time, no name; name is typed, submitted and sent with "submit".
void registerAs(ScreensHarness& t, const std::string& name) {
  // The records must be written before toMenu and the press on "stats", since the page that opens
  // is chosen and filled from them.
  t.writeRecord("solved.txt", "3");
  t.writeRecord("time_solved.txt", "83456");
  t.toMenu();
  t.press(kMenuStats);
  t.h.textFieldType(t.game().textField, name);
  // Typing alone does not set the name; the address carries the text last submitted.
  t.h.textFieldSubmit(t.game().textField);
  t.press(kSubmit);
}

struct Web : ::testing::Test {
  // The base address enters through the constructor because the harness takes its options when it
  // is built. NoServer uses this to run the same helpers without a server.
  explicit Web(const std::string& base = kBase) : t(withServer(base)) {}
  ScreensHarness t;
  game::Game& g() { return t.game(); }

  // The registration form: a solved puzzle and a best time, no name.
  void toForm(const std::string& best = "83456") {
    t.writeRecord("solved.txt", "3");
    t.writeRecord("time_solved.txt", best);
    t.toMenu();
    t.press(kMenuStats);
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(g().textField);
  }
  // Sends the four events of one edit in the order a native field gives them: begin, typing,
  // submit, end.
  void submitName(const std::string& name) {
    t.h.textFieldBegin(g().textField);
    t.h.textFieldType(g().textField, name);
    t.h.textFieldSubmit(g().textField);
    t.h.textFieldEnd(g().textField);
  }
  // "submit": the pop-up opens; the server's first request is its own page.
  std::string submit() {
    t.press(kSubmit);
    EXPECT_TRUE(t.h.webPopupOpen());
    return t.h.webPopupCalls().back().url;
  }
  void toLeaderboard(const std::string& name = "Ann") {
    t.writeRecord("solved.txt", "3");
    t.writeRecord("time_solved.txt", "83456");
    t.writeRecord("player.txt", name);
    t.toMenu();
    t.press(kMenuStats);
    // checkUpdate stands on the leaderboard page and textField on the form, so each helper
    // confirms by its own object that "stats" opened the expected page.
    ASSERT_TRUE(g().checkUpdate);
  }
  int shownTexts(const std::string& text) { return int(t.h.findText(text).size()); }
  // Counts hidden texts as well, unlike shownTexts, whose findText passes over them. A duplicate
  // greeting line is found this way even while it is invisible.
  int textsOnStage(const std::string& prefix) {
    int n = 0;
    // rfind with start position 0 can match only at the beginning, so this is a starts-with test
    // that does not search the rest of the text.
    for (const auto& e : t.h.stage())
      n += e.kind == plat::Kind::Text && e.text.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(Web, AddressesForSeveralNames) {
  // Between them the names make Base64 produce "+", "/" and "=", the three characters of its
  // alphabet that must be escaped in a query. "Ann" has exactly three bytes and so needs no
  // padding.
  struct Case {
    const char *name, *data1;
  };
  // Base64 first, then every byte but letters, digits and "-._~" escaped.
  const Case cases[] = {
      {"Ann", "QW5u"},
      {"Kevin~", "S2V2aW5%2B"},
      {"Zo\xC3\xAB", "Wm%2FDqw%3D%3D"},
      {"a b&c=d?", "YSBiJmM9ZD8%3D"},
      {"", ""},
  };
  // data3 carries the solved count and data4 the best time, both in Base64 and then escaped; data5
  // repeats the best time as plain digits. These parts do not depend on the name, so both
  // addresses below share them.
  const std::string rest = "&data3=Mw%3D%3D&data4=ODM0NTY%3D&data5=83456";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScreensHarness t(withServer());
      registerAs(t, c.name);
      ASSERT_EQ(t.h.webPopupCalls().size(), 1u);
      EXPECT_EQ(
          t.h.webPopupCalls()[0].url,
          std::string(kBase) + "/pages/mobile_receive.php?data1=" + c.data1 + "&data2=bmV3" + rest);
      EXPECT_EQ(t.h.findText(std::string("Hi   ") + c.name + "!").size(), 0u);  // hidden
    }
    {
      ScreensHarness t(withServer());
      t.writeRecord("solved.txt", "3");
      t.writeRecord("time_solved.txt", "83456");
      t.writeRecord("player.txt", c.name);
      t.toMenu();
      t.press(kMenuStats);
      t.press(kLeaderboard);
      ASSERT_EQ(t.h.webPopupCalls().size(), 1u);
      EXPECT_EQ(t.h.webPopupCalls()[0].url,
                std::string(kBase) + "/pages/mobile.php?data1=" + c.data1 + "&data2=b2xk" + rest);
      // With a stored name the greeting is visible as soon as the page opens; after a fresh
      // "submit" it waits for justReg.
      EXPECT_EQ(t.h.findText(std::string("Hi   ") + c.name + "!").size(), 1u);
    }
  }
}

TEST(LeaderboardServer, OnlyTheConfiguredHostConfirmsARegistration) {
  struct Case {
    const char* url;
    bool trusted;
  };
  // The host is compared without regard to case, and a subdomain matches only where a dot precedes
  // the configured name. Ports are compared by value: a missing or empty port means the scheme's
  // default, and 0443 equals 443. An http address without a port therefore means 80 and does not
  // match. A port that is no number or exceeds 65535 is refused, and so is an address with a user
  // part, even before the right host.
  const Case cases[] = {
      {"https://lb.example.org/pages/done.php?justReg", true},
      {"HTTPS://LB.Example.ORG:443/x?justReg", true},
      {"https://lb.example.org:/justReg", true},
      {"https://lb.example.org:0443/justReg", true},
      // Another port is another server, however the host reads.
      {"http://lb.example.org/justReg", false},
      {"HTTPS://LB.Example.ORG:8443/x?justReg", false},
      {"https://lb.example.org:44a/justReg", false},
      {"https://lb.example.org:99999/justReg", false},
      {"https://[::1]x/justReg", false},
      {"https://www.lb.example.org/justReg", true},
      {"https://lb.example.org", true},
      {"https://lb.example.org.evil.test/justReg", false},
      {"https://evillb.example.org/justReg", false},
      {"https://evil.test/?next=https://lb.example.org/justReg", false},
      {"https://user@lb.example.org/justReg", false},
      {"https://lb.example.org@evil.test/justReg", false},
      // Browsers end the host at a backslash too, so this is evil.test's page.
      {"https://evil.test\\.lb.example.org/justReg", false},
      {"https://lb.example.org\\@evil.test/justReg", true},
      {"ftp://lb.example.org/justReg", false},
      {"javascript:justReg//lb.example.org", false},
      {"/pages/justReg", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::onLeaderboardServer(c.url, kBase), c.trusted) << c.url;
  // With no server configured nothing is trusted.
  EXPECT_FALSE(game::onLeaderboardServer("https://lb.example.org/justReg", ""));
  // A base address with a port and a path names its host and that port.
  EXPECT_TRUE(
      game::onLeaderboardServer("http://lb.example.org:81/justReg", "http://LB.example.org:81/"));
  EXPECT_FALSE(
      game::onLeaderboardServer("http://lb.example.org/justReg", "http://lb.example.org:81"));
  // The colons inside the brackets belong to the IPv6 host; only the one after the closing bracket
  // starts the port.
  EXPECT_TRUE(game::onLeaderboardServer("http://[::1]:81/justReg", "http://[::1]:81"));
  EXPECT_FALSE(game::onLeaderboardServer("http://[::1]/justReg", "http://[::1]:81"));
}

TEST(LeaderboardServer, OnlyThePopUpsPageStartedByTheServerSpeaksForIt) {
  struct Case {
    const char* what;
    bool mainFrame;
    std::optional<std::string> initiator;
    bool trusted;
  };
  const std::string page = std::string(kBase) + "/pages/mobile_receive.php?data1=QW5u";
  // Three conditions must hold together: the address is on the server, the request is for the main
  // frame, and its initiator is either absent or itself on the server. An absent initiator means
  // the game opened the address. An empty one is a page that could not be named, and is refused.
  const Case cases[] = {
      {"the game's own address", true, std::nullopt, true},
      {"asked for by a page of the server", true, page, true},
      {"redirected to by a subdomain of the server", true, "https://www.lb.example.org/r", true},
      {"a frame inside the server's page", false, page, false},
      {"a frame of the game's own address", false, std::nullopt, false},
      {"asked for by another host", true, "https://evil.test/", false},
      {"asked for by the server's host on another port", true, "https://lb.example.org:8443/",
       false},
      {"asked for by a page the pop-up cannot name", true, "", false},
  };
  for (const Case& c : cases) {
    // The address is on the server in all these cases, so the result depends on the frame and the
    // initiator alone.
    plat::WebRequestEvent e{std::string(kBase) + "/pages/ok.php?justReg", std::nullopt, ""};
    e.mainFrame = c.mainFrame;
    e.initiator = c.initiator;
    EXPECT_EQ(game::fromLeaderboardServer(e, kBase), c.trusted) << c.what;
  }
  // The reverse case: a page of the server asks, but the address leads elsewhere.
  plat::WebRequestEvent elsewhere{"https://evil.test/?justReg", std::nullopt, ""};
  elsewhere.initiator = page;
  EXPECT_FALSE(game::fromLeaderboardServer(elsewhere, kBase)) << "an address off the server";
}

TEST(LeaderboardAddress, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  EXPECT_EQ(game::percentEncode("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20, not "+", and the hex digits are upper case.
  EXPECT_EQ(game::percentEncode("+/= &?%"), "%2B%2F%3D%20%26%3F%25");
  // Works byte by byte: the two UTF-8 bytes of one letter give two escapes.
  EXPECT_EQ(game::percentEncode("\xC3\xAB"), "%C3%AB");
}

struct Answer {
  const char* what;
  std::string url;  // "" = a load error on the current address
  bool errorOnIt;
  // keepOpen is the value the listener must return; registered and error are what the records and
  // the page must show afterwards.
  bool keepOpen, registered, error;
};

TEST(RegistrationListener, AnswersEachRequest) {
  const std::string page = std::string(kBase) + "/pages/thanks.php";
  // The rows fix which rule wins. An error closes the pop-up, but a justReg on the same request
  // still registers. justReg from the server outweighs the close marker and keeps the page open.
  // From another host justReg counts for nothing, while the close marker still closes.
  const Answer cases[] = {
      {"a page of the server", page, false, true, false, false},
      {"close marker", page + "?close_web_popup", false, false, false, false},
      {"justReg", page + "?justReg", false, true, true, false},
      {"both markers", page + "?justReg&close_web_popup", false, true, true, false},
      {"an error", page, true, false, false, true},
      {"an error on justReg", page + "?justReg", true, false, true, true},
      {"justReg from another host", "https://evil.test/?justReg", false, true, false, false},
      {"justReg from another host, closing", "https://evil.test/?justReg&close_web_popup", false,
       false, false, false},
  };
  for (const Answer& c : cases) {
    SCOPED_TRACE(c.what);
    ScreensHarness t(withServer());
    registerAs(t, "Kevin~");
    game::Game& g = t.game();
    // The first request is the page itself.
    EXPECT_EQ(t.h.webRequest(t.h.webPopupCalls().back().url), std::optional<bool>(true));

    plat::WebRequestEvent ev{c.url, std::nullopt, ""};
    // The address stays as it is, so a single event can carry both justReg and an error.
    if (c.errorOnIt) ev.errorCode = -1004;
    EXPECT_EQ(game::webListener(g, ev), c.keepOpen);
    // nullopt means the record does not exist, which is different from a record holding an empty
    // name.
    EXPECT_EQ(t.readRecord("player.txt"),
              c.registered ? std::optional<std::string>("Kevin~") : std::nullopt);
    EXPECT_EQ(t.readRecord("tabim.txt"),
              c.registered ? std::optional<std::string>("old") : std::nullopt);
    EXPECT_EQ(t.h.findText("Hi   Kevin~!").size(), c.registered ? 1u : 0u);
    // Registration turns the form into the greeting page: the field is hidden and the reminder
    // text is removed.
    EXPECT_EQ(g.textField->visible(), !c.registered);
    EXPECT_EQ(bool(g.remindTextField), !c.registered);
    EXPECT_EQ(t.h.findText("Error. cannot connect to the internet!").size(), c.error ? 1u : 0u);
  }
}

TEST_F(Web, JustRegStoresTheNameShowsTheGreetingAndTheNextOpeningShowsTheLeaderboard) {
  toForm();
  submitName("Kevin~");
  const std::string url = submit();
  t.h.webRequest(url);
  EXPECT_EQ(t.h.webRequest(std::string(kBase) + "/pages/ok.php?justReg"),
            std::optional<bool>(true));
  EXPECT_TRUE(t.h.webPopupOpen());
  EXPECT_EQ(t.readRecord("player.txt"), "Kevin~");
  EXPECT_EQ(t.readRecord("tabim.txt"), "old");
  EXPECT_EQ(shownTexts("Hi   Kevin~!"), 1);
  // 83456 ms is 1 minute and 23.456 seconds. The hundredths are cut, not rounded, or the line
  // would end in 23.46.
  EXPECT_EQ(shownTexts("Your best:     0:h  1:min   23.45s"), 1);
  EXPECT_EQ(shownTexts("Solved puzzle(s):     3"), 1);
  EXPECT_FALSE(g().submitBtn->visible());
  EXPECT_FALSE(g().blankPageNote->visible());

  // While the pop-up covers the game, the page's "close" does not answer.
  t.press(kStatsClose);
  EXPECT_EQ(t.screens(), "menu+stats");
  EXPECT_EQ(t.h.webRequest(std::string(kBase) + "/x?close_web_popup"), std::optional<bool>(false));
  EXPECT_FALSE(t.h.webPopupOpen());
  t.press(kStatsClose);
  ASSERT_EQ(t.screens(), "menu");
  t.press(kMenuStats);
  ASSERT_TRUE(g().checkUpdate);
  EXPECT_EQ(g().welcomePlayer2->text(), "Hi   Kevin~!");
}

// However long the typed name, the field keeps it to what "player.txt" can
// hold and be read back with, so a registered player stays registered.
TEST_F(Web, AnOverlongNameIsCutToWhatTheRecordCanHold) {
  toForm();
  // After kRecordMaxBytes - 1 letters one byte is left, but the accented letter takes two in
  // UTF-8. Cutting at the byte limit would split it, so it must go as a whole.
  const std::string typed = std::string(plat::kRecordMaxBytes - 1, 'a') + "é and more";
  submitName(typed);
  const std::string kept = g().textField->text();
  EXPECT_EQ(kept, std::string(plat::kRecordMaxBytes - 1, 'a'));  // no half of the "é"
  t.h.webRequest(submit());
  t.h.webRequest(std::string(kBase) + "/?justReg");
  EXPECT_EQ(t.readRecord("player.txt"), kept);
  // justReg leaves the pop-up open, and the page's "close" does not answer beneath it, so the
  // pop-up has to be left first.
  t.h.webBack();
  t.press(kStatsClose);
  t.press(kMenuStats);
  ASSERT_TRUE(g().checkUpdate);
  EXPECT_EQ(g().welcomePlayer2->text(), "Hi   " + kept + "!");
}

TEST_F(Web, EachSubmitReplacesTheGreetingLinesAndJustRegShowsTheNewest) {
  toForm();
  submitName("Ann");
  submit();
  t.h.webBack();
  submitName("Bea");
  submit();
  t.h.webBack();
  // The lines are still hidden at this point, so they are counted on the stage; after two submits
  // there must be one of each, not two.
  EXPECT_EQ(textsOnStage("Hi   "), 1);
  EXPECT_EQ(textsOnStage("Your best:"), 1);
  EXPECT_EQ(textsOnStage("Solved puzzle(s):"), 1);
  EXPECT_EQ(t.h.webPopupCalls().size(), 2u);
  // No new name is submitted before this press, so the last one, "Bea", is sent again.
  submit();
  t.h.webRequest(std::string(kBase) + "/?justReg");
  EXPECT_EQ(shownTexts("Hi   Bea!"), 1);
  EXPECT_EQ(t.readRecord("player.txt"), "Bea");
}

TEST_F(Web, ABlankIsNoNameAndAnUnsubmittedEditIsNotSent) {
  toForm();
  submitName(" ");
  EXPECT_FALSE(g().submitBtn->visible());
  submitName("Ann");
  ASSERT_TRUE(g().submitBtn->visible());
  // The blank is refused without clearing the earlier name, and the edit that follows is never
  // submitted. The address must therefore still carry "Ann".
  submitName(" ");
  t.h.textFieldType(g().textField, "Annabel");
  const std::string url = submit();
  EXPECT_NE(url.find("?data1=QW5u&"), std::string::npos) << url;
}

TEST_F(Web, AnEmptyNameIsAccepted) {
  toForm();
  // Unlike the single blank, an empty field is taken as a name and brings up "submit". Its data1
  // parameter stays in the address with nothing after the equals sign.
  submitName("");
  ASSERT_TRUE(g().submitBtn->visible());
  const std::string url = submit();
  EXPECT_NE(url.find("?data1=&data2="), std::string::npos) << url;
  t.h.webRequest(std::string(kBase) + "/?justReg");
  EXPECT_EQ(shownTexts("Hi   !"), 1);
  EXPECT_EQ(t.readRecord("player.txt"), "");
}

TEST_F(Web, TheNameFieldsConsoleLines) {
  toForm();
  t.h.clearConsole();
  t.h.textFieldBegin(g().textField);
  t.h.textFieldType(g().textField, "Ab");
  t.h.textFieldType(g().textField, "Abc");
  // The start of editing logs the first, empty line. Each edit then logs four: the new characters,
  // the text before, the position of the change counted from 1, and the text after. For the second
  // edit these are "c", "Ab", "3" and "Abc".
  const std::vector<std::string> lines = {"", "Ab", "", "1", "Ab", "c", "Ab", "3", "Abc"};
  EXPECT_EQ(t.h.consoleLines(), lines);
}

TEST_F(Web, ABestTimeGoneSinceTheOpeningFallsBackToTheOneLoadedThen) {
  toForm("61050");
  t.p().documents.removeFile("time_solved.txt");
  submitName("Ann");
  const std::string url = submit();
  // 61050 in Base64 is "NjEwNTA=".
  EXPECT_NE(url.find("&data4=NjEwNTA%3D&data5=61050"), std::string::npos) << url;
  t.h.webRequest(std::string(kBase) + "/?justReg");
  EXPECT_EQ(shownTexts("Your best:     0:h  1:min   1.5s"), 1);
}

TEST_F(Web, LeaderboardListenerAnswers) {
  toLeaderboard();
  t.press(kLeaderboard);
  const std::string page = std::string(kBase) + "/pages/mobile.php";
  EXPECT_EQ(t.h.webRequest(t.h.webPopupCalls().back().url), std::optional<bool>(true));
  EXPECT_EQ(t.h.webRequest(page + "?justReg"), std::optional<bool>(true));  // nothing to do
  // The leaderboard's listener ignores justReg: it keeps the pop-up open but writes no record, as
  // this page belongs to a player who already has a name.
  EXPECT_EQ(t.readRecord("tabim.txt"), std::nullopt);
  EXPECT_EQ(t.h.webRequest(page + "?close_web_popup"), std::optional<bool>(false));
  EXPECT_FALSE(t.h.webPopupOpen());

  // Errors: one text at a time, the last; the next "leaderboard" takes it away.
  t.press(kLeaderboard);
  EXPECT_EQ(t.h.webLoadFailed(-1009), std::optional<bool>(false));
  EXPECT_EQ(shownTexts("Error. Cannot connect to the internet!"), 1);
  EXPECT_EQ(g().showError->y(), t.contentH() - 440);
  // Called directly to give a second error while the first text still stands; the count stays at
  // one because the new text replaces the old.
  EXPECT_EQ(game::webListener2(g(), {page, -1001, ""}), false);
  EXPECT_EQ(shownTexts("Error. Cannot connect to the internet!"), 1);
  t.press(kLeaderboard);
  EXPECT_EQ(shownTexts("Error. Cannot connect to the internet!"), 0);
  t.h.webBack();
  t.press(kStatsClose);
  EXPECT_EQ(t.screens(), "menu");
}

// The four ways a page of another host has made the game believe in a
// registration that never reached the server, and the server's own.
TEST_F(Web, OnlyTheServersOwnNavigationConfirmsTheRegistration) {
  const std::string dead = "http://lb.example.org:9/?justReg";  // no server listens there
  const std::string evil = "https://evil.test/pages/lure.php";
  // play performs the requests that follow the pop-up's own page, and registered says whether the
  // name must then be stored.
  struct Case {
    const char* what;
    std::function<void(plat::headless::Headless&)> play;
    bool registered;
  };
  const Case cases[] = {
      {"another host's script goes to the server's address",
       [&](auto& h) {
         // The order matters: once this page has loaded, it is the initiator of the next request,
         // which is refused although its address is the server's.
         h.webRequest(evil);
         h.webRequest(std::string(kBase) + "/pages/ok.php?justReg");
       },
       false},
      {"another host redirects to the server's host on a dead port",
       [&](auto& h) {
         h.webRequest(evil);
         h.webRequest(dead);  // its 302
         h.webLoadFailed(-1004);
       },
       false},
      {"a script of the server's page goes to a dead port",
       [&](auto& h) {
         // The server's own page starts this one, but port 9 is not the configured port, so the
         // address itself fails the comparison.
         h.webRequest(dead);
         h.webLoadFailed(-1004);
       },
       false},
      {"another host's frame loads the dead port",
       [&](auto& h) {
         h.webRequest(evil);
         h.webFrameRequest(dead);
       },
       false},
      {"a frame inside the server's page goes to the server's address",
       [&](auto& h) { h.webFrameRequest(std::string(kBase) + "/pages/ok.php?justReg"); }, false},
      {"the server's page goes on to its confirmation",
       [&](auto& h) { h.webRequest(std::string(kBase) + "/pages/ok.php?justReg"); }, true},
      {"the server's confirmation fails to load",
       [&](auto& h) {
         // The name is stored when the request is made, before the page loads, so the load error
         // that follows does not take the registration back.
         h.webRequest(std::string(kBase) + "/pages/ok.php?justReg");
         h.webLoadFailed(-1004);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh harness for each case, since a registration stored by one would change the page that
    // the next one opens.
    ScreensHarness t(withServer());
    registerAs(t, "Ann");
    ASSERT_EQ(t.h.webRequest(t.h.webPopupCalls().back().url), std::optional<bool>(true));
    c.play(t.h);
    EXPECT_EQ(t.readRecord("player.txt"),
              c.registered ? std::optional<std::string>("Ann") : std::nullopt);
    EXPECT_EQ(t.readRecord("tabim.txt"),
              c.registered ? std::optional<std::string>("old") : std::nullopt);
    EXPECT_EQ(t.h.findText("Hi   Ann!").size(), c.registered ? 1u : 0u);
    EXPECT_EQ(bool(t.game().remindTextField), !c.registered);
  }
}

struct NoServer : Web {
  NoServer() : Web("") {}
};

// Without a base address the pop-up fails as for an unreachable server: the
// error comes after "submit" (or "leaderboard") has returned.
TEST_F(NoServer, ThePopUpsFailWithTheirErrorText) {
  toForm();
  submitName("Ann");
  t.press(kSubmit);
  EXPECT_FALSE(t.h.webPopupOpen());
  EXPECT_EQ(shownTexts("Error. cannot connect to the internet!"), 1);
  EXPECT_EQ(t.game().showError->y(), t.contentH() - 200);
  EXPECT_EQ(t.readRecord("player.txt"), std::nullopt);
  // "submit" again takes the old text away before the new one comes.
  t.press(kSubmit);
  // A count of one after two failures shows that the first text was removed, not covered by the
  // second.
  EXPECT_EQ(shownTexts("Error. cannot connect to the internet!"), 1);
  t.press(kStatsClose);
  EXPECT_EQ(shownTexts("Error. cannot connect to the internet!"), 0);
}

TEST_F(NoServer, TheLeaderboardFailsToo) {
  toLeaderboard();
  t.press(kLeaderboard);
  EXPECT_FALSE(t.h.webPopupOpen());
  // The capital C tells this text from the form's, which is written with a small one.
  EXPECT_EQ(shownTexts("Error. Cannot connect to the internet!"), 1);
}

}  // namespace
