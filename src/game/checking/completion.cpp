// The twentieth solve: records, the stopped clock and the result panel.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "game/checking/checking.h"
#include "game/scene/scene.h"
#include "game/screens/screens.h"

namespace game {
namespace {

constexpr plat::Color kHeadingColor{0.2f, 0.02f, 0.1f, 1};
constexpr plat::Color kLineColor{0.2f, 0.12f, 0.2f, 1};

bool allSolved(const Game& g) {
  for (int k = 1; k <= kTargets; ++k)
    if (!g.objNumIsSolved[k]) return false;
  return true;
}

Obj newPanelText(Game& g, const std::string& text, float dx, float dy, float size,
                 plat::Color fill) {
  Obj t = g.p.display.newText(text, g.centerX + dx, g.contentH + dy, "Arial", size, "left");
  t->setFill(fill);
  return t;
}

// The most a record file holds: one more would read back as no number.
constexpr std::int64_t kMostSolved = 2147483647;
constexpr const char* kCountKept = "Error: solved count kept, could not read ";

// The count this completion raises: the one stored now, since another copy
// of the game may have finished a puzzle since this one was dealt. A missing
// file is a count of none; nothing when the file is there but cannot be
// read, since storing 1 over it would cost the player the whole count.
std::optional<std::int64_t> countToRaise(Game& g) {
  auto& solved = g.stores.solved;
  if (!g.p.documents.exists(solved.filename())) return 0;
  bool unreadable = false;
  const std::optional<std::int64_t> stored = solved.load(&unreadable);
  if (!stored && unreadable) return std::nullopt;
  return stored.value_or(0);
}

// Stores the raised count; gives the count to show, or nothing when the
// stored count could not be read and was left as it is.
std::optional<std::int64_t> storeSolvedCount(Game& g) {
  const std::optional<std::int64_t> count = countToRaise(g);
  if (!count) {
    g.p.console().print({kCountKept, g.stores.solved.filename(), "."});
    return std::nullopt;
  }
  g.savedBestSolved = std::min(*count + 1, kMostSolved);
  g.stores.solved.set(g.savedBestSolved);
  g.stores.solved.save();
  // A count that cannot be read back is still the one this completion made.
  return g.stores.solved.load().value_or(g.savedBestSolved);
}

// Stores the finishing time when it is a best; gives the best to show.
std::int64_t storeBestTime(Game& g, std::int64_t finished) {
  std::int64_t best = g.stores.time_solved.load().value_or(0);
  g.stores.time_solved.set(finished);
  const std::int64_t getCurrentTime_solved = g.stores.time_solved.get();
  // 0 means no best yet; an equal time is stored again.
  if (getCurrentTime_solved <= best || best == 0) {
    g.stores.time_solved.save();
    best = g.stores.time_solved.load().value_or(finished);
  }
  return best;
}

std::string countLine(const Game& g) {
  // A count that could not be read is not guessed at: the line stays bare.
  const std::string count = g.newBestSolved ? std::to_string(*g.newBestSolved) : "";
  return "Solved puzzle(s):     " + count;
}

std::string bestLine(const Game& g) { return timeDisplay("Your best:     ", g.savedBestTime); }

// Each record's read, comparison and save is one step that no other copy of
// the game can split: two finishes at once both count, and the faster time
// stays the best. Run under the folder's hold, at the finish or once the
// folder is free; by then the panel may show other figures, or be gone.
void storeRecords(Game& g, std::int64_t finished, std::uint64_t puzzle) {
  const std::optional<std::int64_t> count = storeSolvedCount(g);
  g.savedBestTime = storeBestTime(g, finished);
  if (g.puzzleSerial != puzzle) return;  // the panel of this finish is gone
  g.newBestSolved = count;
  if (g.solvedPuzzle) g.solvedPuzzle->setText(countLine(g));
  if (g.yourBest) g.yourBest->setText(bestLine(g));
}

}  // namespace

void checkAllSolved(Game& g) {
  if (!allSolved(g)) return;

  solvedSound(g);
  boardHandlersOff(g);
  g.roundedRectGameOver = true;

  g.timeNowMili = finishingTime(g);
  // What this copy knows until the records are stored: the count it dealt
  // with, raised, and the best it has seen. Almost always they are stored at
  // once, and the panel shows the stored figures from the start.
  g.newBestSolved = std::min(g.savedBestSolved + 1, kMostSolved);
  if (g.savedBestTime == 0 || g.timeNowMili <= g.savedBestTime) g.savedBestTime = g.timeNowMili;
  const std::int64_t finished = g.timeNowMili;
  const std::uint64_t puzzle = g.puzzleSerial;
  g.p.keptSaves.run({g.stores.solved.filename(), g.stores.time_solved.filename()},
                    [&g, finished, puzzle] { storeRecords(g, finished, puzzle); });

  g.bgOverlay = newOverlayBackdrop(g);
  g.solvedAllText =
      newPanelText(g, "Puzzle solved! \nCongratulations! ", -5, -380, 20, kHeadingColor);

  cancelClock(g);
  g.p.display.remove(g.dispMili);
  g.p.display.remove(g.dispSec);
  g.p.display.remove(g.dispMin);
  g.p.display.remove(g.dispTime);

  g.yourTime =
      newPanelText(g, timeDisplay("Your time:     ", g.timeNowMili), -5, -330, 14, kLineColor);
  g.yourBest = newPanelText(g, bestLine(g), -5, -305, 14, kLineColor);
  g.solvedPuzzle = newPanelText(g, countLine(g), -25, -280, 14, kLineColor);
  Button again = newButton(g, g.centerX + 5, g.contentH - 228, 84, 24, "try again", g.centerX + 5,
                           g.contentH - 229, 18);
  g.newPuzRect = again.rect;
  g.dispNewPuz = again.label;
  g.smallClose = g.p.display.newImage("close.png", g.centerX + 130, g.contentH - 415);

  g.smallClose->setTouchListener(
      [&g](const plat::TouchEvent& e) { return removeSolvedDisplay(g, e); });
  g.newPuzRect->setTouchListener([&g](const plat::TouchEvent& e) { return tryAgain(g, e); });
}

}  // namespace game
