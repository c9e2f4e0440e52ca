// Registration and the online leaderboard: the name field, "submit",
// "leaderboard" and the listeners of the two web pop-ups.
#include "game/screens/leaderboard.h"

#include <string>

#include "game/scene/scene.h"
#include "game/screens/internal.h"

namespace game {

namespace {
constexpr const char* kRegistrationError = "Error. cannot connect to the internet!";
constexpr const char* kLeaderboardError = "Error. Cannot connect to the internet!";
constexpr float kRegistrationErrorDy = -200, kLeaderboardErrorDy = -440;
constexpr plat::Color kErrorColor{0.75f, 0.25f, 0.15f, 1};
constexpr plat::Color kGreetingColor{0.15f, 0.25f, 0.45f, 1};

bool has(const std::string& url, const char* marker) {
  return url.find(marker) != std::string::npos;
}

void showErrorText(Game& g, const char* message, float dy) {
  g.p.display.remove(g.showError);
  g.showError = newScreenText(g, message, g.centerX, g.contentH + dy, 14, kErrorColor);
}

void setShown(const Obj& o, bool shown) {
  if (o) o->setVisible(shown);
}

// The stored best time now, or the one the page loaded when it opened.
std::int64_t bestTimeNow(Game& g) {
  return g.stores.time_solved.load().value_or(g.checkifBestExists.value_or(0));
}

void acceptName(Game& g, const std::string& name) {
  g.data1un = name;
  const std::int64_t count = g.checkIfSolvedExists.value_or(0);
  g.data = leaderboardQuery(g.data1un, "new", count, bestTimeNow(g));
  g.data[5] = std::to_string(bestTimeNow(g));
  setShown(g.submitBtn, true);
  setShown(g.submitBtnText, true);
  setShown(g.blankPageNote, true);
}

// The server has confirmed the name: it is the player's from now on.
void confirmRegistration(Game& g) {
  setShown(g.submitBtn, false);
  setShown(g.submitBtnText, false);
  setShown(g.textField, false);
  setShown(g.blankPageNote, false);
  g.p.display.remove(g.remindTextField);
  g.p.display.remove(g.aboveTextField);
  const std::string name = plat::base64Decode(g.data[1]).value_or(g.data1un);
  g.stores.player.set(name);
  g.stores.tabim.set("old");
  // Saved once the folder is free, should another copy hold it now; by then
  // a later registration may have set other values, so each save stores its own.
  g.p.keptSaves.run({g.stores.player.filename(), g.stores.tabim.filename()}, [&g, name] {
    g.stores.player.set(name);
    g.stores.player.save();
    g.stores.tabim.set("old");
    g.stores.tabim.save();
  });
  setShown(g.welcomePlayer2, true);
  setShown(g.yourCurBest2, true);
  setShown(g.solvedCurPuzzle2, true);
}
}  // namespace

void textFieldListener(Game& g, const plat::TextFieldEvent& e) {
  auto& console = g.p.console();
  switch (e.phase) {
    case plat::TextFieldPhase::Began:
      console.print({e.text});
      break;
    case plat::TextFieldPhase::Editing:
      console.print({e.newCharacters});
      console.print({e.oldText});
      console.print({std::to_string(e.startPosition)});
      console.print({e.text});
      break;
    case plat::TextFieldPhase::Submitted:
      // A lone blank is what a player sends by mistake; every other text,
      // the empty one included, is a name.
      if (e.text != " ") acceptName(g, e.text);
      break;
    case plat::TextFieldPhase::Ended:
      break;
  }
}

bool goButton(Game& g, const plat::TapEvent&) {
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.showError);
  g.p.webPopup().show(
      leaderboardAddress(g.p.settings.leaderboardBaseUrl, kRegistrationPath, g.data),
      [&g](const plat::WebRequestEvent& e) { return webListener(g, e); });
  // Only the newest greeting is kept, for "justReg" to show.
  d.remove(g.welcomePlayer2);
  d.remove(g.yourCurBest2);
  d.remove(g.solvedCurPuzzle2);
  showWelcome(g);
  g.welcomePlayer2 =
      newScreenText(g, "Hi   " + g.data1un + "!", g.centerX, g.contentH - 400, 20, kGreetingColor);
  g.welcomePlayer2->setVisible(false);
  g.yourCurBest2->setVisible(false);
  g.solvedCurPuzzle2->setVisible(false);
  return false;
}

bool webListener(Game& g, const plat::WebRequestEvent& e) {
  bool keepOpen = true;
  if (has(e.url, "close_web_popup")) keepOpen = false;
  // Only the leaderboard server may confirm a registration: a page of any
  // other host could otherwise ask for, or redirect to, an address with the
  // marker that never reaches the server.
  if (has(e.url, "justReg") && fromLeaderboardServer(e, g.p.settings.leaderboardBaseUrl)) {
    confirmRegistration(g);
    keepOpen = true;
  }
  if (e.errorCode) {
    showErrorText(g, kRegistrationError, kRegistrationErrorDy);
    keepOpen = false;
  }
  return keepOpen;
}

bool showWeb(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  g.p.display.remove(g.showError);
  g.p.webPopup().show(leaderboardAddress(g.p.settings.leaderboardBaseUrl, kLeaderboardPath, g.data),
                      [&g](const plat::WebRequestEvent& ev) { return webListener2(g, ev); });
  return false;
}

bool webListener2(Game& g, const plat::WebRequestEvent& e) {
  bool keepOpen = true;
  if (has(e.url, "close_web_popup")) keepOpen = false;
  if (e.errorCode) {
    showErrorText(g, kLeaderboardError, kLeaderboardErrorDy);
    keepOpen = false;
  }
  return keepOpen;
}

}  // namespace game
