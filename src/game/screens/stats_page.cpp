// The stats page: what the record stores hold, and the way to the leaderboard.
#include "game/scene/scene.h"
#include "game/screens/internal.h"
#include "game/screens/leaderboard.h"
#include "game/screens/screens.h"
#include "platform/files.h"

namespace game {

namespace {
constexpr plat::Color kTextColor{0.35f, 0.25f, 0.15f, 1};
constexpr plat::Color kLineColor{0.2f, 0.12f, 0.2f, 1};
constexpr plat::Color kGreetingColor{0.15f, 0.25f, 0.45f, 1};
constexpr float kNoteSize = 14;
constexpr float kPromptDy = -455;

constexpr const char* kReminder =
    "You haven't solved any puzzle yet! \n Go back to your STATS page after \nsolving at least "
    "one puzzle.";
constexpr const char* kPrompt =
    "We don't have your record yet on our \ndatabase. Update your data by entering \nyour name on "
    "the text box below, you must \nbe connected to the internet";
constexpr const char* kAboveField = "type your name or alias below: ";
constexpr const char* kBlankPageNote =
    "Note: After submit, blank page will appear. \nWait for it to load your data, if it takes "
    "\nmore than 10 secs. Tap the back button \non your phone then submit again.";
constexpr const char* kRankingHint =
    "Tap \"leaderboard\" below to check and update \nyour overall ranking against other player. "
    "\nInternet connection is required.  ";

Obj text(Game& g, const std::string& s, float dx, float dy, float size,
         plat::Color fill = kTextColor, const std::string& align = "") {
  return newScreenText(g, s, g.centerX + dx, g.contentH + dy, size, fill, align);
}

Button button(Game& g, float dy, float w, float h, const std::string& label, float size) {
  const float x = g.centerX, y = g.contentH + dy;
  return newButton(g, x, y, w, h, label, x, y, size);
}

void buildRegistrationForm(Game& g) {
  g.playerNameNil = true;
  g.remindTextField = text(g, kPrompt, 0, kPromptDy, kNoteSize);
  // Below some 489 units of height the prompt's first line would stand above
  // the top edge: it comes down just that far, which still leaves it clear of
  // the line under it.
  if (const float above = -g.remindTextField->bounds().y; above > 0)
    g.remindTextField->setPosition(g.remindTextField->x(), g.remindTextField->y() + above);
  g.aboveTextField = text(g, kAboveField, 0, -382, kNoteSize);
  g.textField = g.p.display.newTextField(g.centerX, g.contentH - 340, 180, 40);
  // The name as typed becomes "player.txt", and a record longer than that is
  // never read back: the field stops there.
  g.textField->setMaxBytes(plat::kRecordMaxBytes);
  Button submit = button(g, -150, 84, 28, "submit", 22);
  g.submitBtn = submit.rect;
  g.submitBtnText = submit.label;
  g.blankPageNote = text(g, kBlankPageNote, 0, -280, kNoteSize);
  // "submit" waits hidden until a name is accepted; hidden, it takes no tap.
  g.blankPageNote->setVisible(false);
  g.submitBtn->setVisible(false);
  g.submitBtnText->setVisible(false);
  g.textField->setTextFieldListener(
      [&g](const plat::TextFieldEvent& e) { textFieldListener(g, e); });
  g.submitBtn->setTapListener([&g](const plat::TapEvent& e) { return goButton(g, e); });
}

void buildLeaderboardView(Game& g) {
  // A name that cannot be read a second time is still the one just read.
  g.data1un = g.stores.player.load().value_or(*g.playerName);
  g.data = leaderboardQuery(g.data1un, "old", *g.checkIfSolvedExists, *g.checkifBestExists);
  showWelcome(g);
  Button board = button(g, -150, 124, 28, "leaderboard", 20);
  g.checkUpdate = board.rect;
  g.checkUpdateText = board.label;
  attach(g, g.checkUpdate, showWeb);
  g.welcomePlayer2 = text(g, "Hi   " + g.data1un + "!", 0, -400, 20, kGreetingColor);
  g.checkRanking = text(g, kRankingHint, 0, -220, 12, kLineColor);
}
}  // namespace

bool startStatsListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  g.statsOverlay = newFullBackdrop(g);
  Button close = button(g, -70, 84, 24, "close", 18);
  g.closeStats = close.rect;
  g.closeStatsText = close.label;

  g.checkIfSolvedExists = g.stores.solved.load();
  // Registering needs a solved puzzle: below one, the reminder is all.
  const bool solvedOne = g.checkIfSolvedExists && *g.checkIfSolvedExists >= 1;
  if (!solvedOne) g.remindNewPlayer = text(g, kReminder, 0, -355, kNoteSize);
  g.checkifBestExists = g.stores.time_solved.load();
  g.playerName = g.stores.player.load();

  if (solvedOne && g.checkifBestExists) {
    if (!g.playerName)
      buildRegistrationForm(g);
    else
      buildLeaderboardView(g);
  }

  attach(g, g.closeStats, closeStatsListener);
  menuHandlersOff(g);
  return false;
}

void showWelcome(Game& g) {
  const std::int64_t best = g.stores.time_solved.load().value_or(g.checkifBestExists.value_or(0));
  const std::int64_t count = g.stores.solved.load().value_or(g.checkIfSolvedExists.value_or(0));
  g.yourCurBest2 =
      text(g, timeDisplay("Your best:     ", best, ":min   "), -30, -320, 14, kLineColor, "left");
  g.solvedCurPuzzle2 =
      text(g, "Solved puzzle(s):     " + std::to_string(count), -55, -290, 14, kLineColor, "left");
}

bool closeStatsListener(Game& g, const plat::TouchEvent& e) {
  if (!began(e)) return false;
  tickSound(g);
  auto& d = g.p.display;
  d.remove(g.statsOverlay);
  d.remove(g.closeStats);
  d.remove(g.closeStatsText);
  d.remove(g.welcomePlayer2);
  d.remove(g.remindNewPlayer);
  d.remove(g.submitBtn);
  d.remove(g.submitBtnText);
  d.remove(g.blankPageNote);
  d.remove(g.yourCurBest2);
  d.remove(g.solvedCurPuzzle2);
  d.remove(g.showError);
  d.remove(g.checkUpdate);
  d.remove(g.checkUpdateText);
  d.remove(g.checkRanking);
  d.remove(g.yourBest);
  d.remove(g.solvedPuzzle);
  if (g.playerNameNil) {
    d.remove(g.remindTextField);
    d.remove(g.aboveTextField);
    d.remove(g.textField);
    g.playerNameNil = false;
  }
  menuHandlersOn(g, g.fromYesListener);
  return false;
}

}  // namespace game
