// A whole game on the headless backend under the random-input stream: it
// applies one event at a time and checks, after each, what must always hold.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "chaos_controls.h"
#include "chaos_events.h"
#include "game/scene/scene.h"
#include "screens_harness.h"

namespace chaos {

// The leaderboard's address in these runs; the pop-up is played by the stream.
inline constexpr const char* kBaseUrl = "https://scores.example.org";

// Screens of several shapes: the content area, and with it every place on
// it, follows the aspect ratio (tall phones, the 2:3 of the smallest area,
// a tablet's wide one, the desktop window).
struct PixelSize {
  int w, h;
};
inline constexpr PixelSize kScreenSizes[] = {
    {640, 1136}, {640, 960}, {768, 1024}, {1080, 2400}, {450, 800}};

inline plat::headless::Options worldOptions(PixelSize screen) {
  plat::headless::Options o = testsupport::gameOptions();
  o.pixelWidth = screen.w;
  o.pixelHeight = screen.h;
  o.settings.leaderboardBaseUrl = kBaseUrl;
  o.settings.storePackageId = "org.example.swipesum";
  return o;
}

// The largest count "solved.txt" can hold; the count stops there.
inline constexpr std::int64_t kMostSolved = 2147483647;

// The count a "solved.txt" holds: a decimal number of 32 bits with blanks
// around it and one line end at most; a negative number, or anything that is
// no number, counts as none.
inline std::int64_t countIn(std::string s) {
  if (s.ends_with("\r\n"))
    s.resize(s.size() - 2);
  else if (s.ends_with('\n'))
    s.pop_back();
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return 0;
  s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && end == s.data() + s.size() && n > 0 ? n : 0;
}

// What a run reached, so a stream can be shown to cover the game.
struct Reached {
  std::set<std::string> places;  // screens and states seen after an event
  int completions = 0;
  int puzzles = 0;
  int solves = 0;
};

class World {
 public:
  // The stream begins on the splash, before the game scene exists; the
  // game's own rules are checked from the first event after it is entered.
  explicit World(PixelSize screen) : harness_(worldOptions(screen)) {
    p().input.setListenerWatch([this](const plat::DisplayObject* target, plat::Phase phase,
                                      bool tap) { watch(target, phase, tap); });
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  plat::Platform& p() { return harness_.p(); }
  // The game, once the splash is over.
  game::Game* game() { return game::currentGame(p()); }
  game::Game& g() { return *game(); }
  plat::headless::Headless& h() { return harness_.h; }
  const Reached& reached() const { return reached_; }

  // Applies one event and checks the game after it; gives what went wrong,
  // or "" when all holds.
  std::string apply(const Event& e) {
    problem_.clear();
    if (!started_) {
      const bool fileEvent = run(e);
      if (!problem_.empty() || !game()) return problem_;
      started_ = true;
      solvedOnDisk_ = readRecord("solved.txt");
      serial_ = g().puzzleSerial;
      return check(fileEvent, false, false, board());
    }
    const bool fromPlay = inPlay();
    const Board before = board();
    const bool overBefore = g().roundedRectGameOver;
    const bool fileEvent = run(e);
    if (!problem_.empty()) return problem_;
    const bool completed = !overBefore && g().roundedRectGameOver;
    return check(fileEvent, completed, fromPlay, before);
  }

  // Play: no screen over the board and the board's handler set on.
  bool inPlay() {
    return game() && !anyScreenOpen(g()) && !finishedBoard(g()) && g().dispListenerId != 0;
  }

  std::string readRecord(const std::string& name) {
    const std::filesystem::path path = p().documents.pathFor(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "<folder>";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  // Whether the event was one of the driver's own changes to the files.
  bool run(const Event& e) {
    using Op = Event::Op;
    auto& h = harness_.h;
    const std::filesystem::path path = e.file.empty() ? "" : p().documents.pathFor(e.file);
    std::error_code ec;
    switch (e.op) {
      case Op::Began:
        h.touchBegan(e.x, e.y, e.finger);
        break;
      case Op::Moved:
        h.touchMoved(e.x, e.y, e.finger);
        break;
      case Op::Ended:
        h.touchEnded(e.x, e.y, e.finger);
        break;
      case Op::Cancelled:
        h.touchCancelled(e.x, e.y, e.finger);
        break;
      case Op::Tap:
        h.tap(e.x, e.y);
        break;
      case Op::Advance:
        h.advance(e.ms);
        break;
      case Op::FailStep:
        p().documents.failAt(plat::FileStep(e.step));
        failingSteps_ |= 1u << e.step;
        return true;
      case Op::HealFiles:
        p().documents.clearFailures();
        failingSteps_ = 0;
        return true;
      case Op::WriteFile:
        std::filesystem::remove_all(path, ec);
        std::ofstream(path, std::ios::binary) << e.text;
        return true;
      case Op::RemoveFile:
        std::filesystem::remove_all(path, ec);
        return true;
      case Op::FileIsFolder:
        std::filesystem::remove_all(path, ec);
        std::filesystem::create_directory(path, ec);
        return true;
      case Op::FieldBegin:
        h.textFieldBegin(g().textField);
        break;
      case Op::FieldType:
        h.textFieldType(g().textField, e.text);
        break;
      case Op::FieldSubmit:
        h.textFieldSubmit(g().textField);
        break;
      case Op::FieldEnd:
        h.textFieldEnd(g().textField);
        break;
      case Op::WebRequest:
        h.webRequest(e.text);
        break;
      case Op::WebFailed:
        h.webLoadFailed(e.code, "no connection");
        break;
      case Op::WebBack:
        h.webBack();
        break;
    }
    return false;
  }

  // A listener is about to run: the control it belongs to must not lie
  // under a screen when it acts.
  void watch(const plat::DisplayObject* target, plat::Phase phase, bool tap) {
    if (!problem_.empty()) return;
    if (!started_) {
      problem_ = "a listener ran on the splash";
      return;
    }
    game::Game& game = g();
    if (!target) {
      // The one screen-wide listener is the board's; it acts on every phase.
      const std::string cover = coveredBy(game, Screen::Board, nullptr);
      if (!cover.empty()) problem_ = "the board's touch handler ran under the " + cover;
      return;
    }
    const Control* c = controlOf(game, target);
    if (!c) {
      problem_ = "a listener ran on an object that is no control";
      return;
    }
    if (!actsOn(c->acts, phase, tap)) return;
    const std::string cover = coveredBy(game, c->screen, target);
    if (!cover.empty()) problem_ = "\"" + std::string(c->name) + "\" answered under the " + cover;
  }

  // What an evaluation of a swipe leaves behind.
  struct Board {
    int solved = 0, used = 0;
    const plat::DisplayObject *invalid = nullptr, *usedMessage = nullptr;
  };
  Board board() {
    Board b;
    for (int k = 1; k <= game::kTargets; ++k) b.solved += g().objNumIsSolved[k];
    for (int i = 1; i <= game::kSegments; ++i) b.used += g().used[i];
    b.invalid = g().dispInvalid.get();
    b.usedMessage = g().dispused.get();
    return b;
  }

  // A swipe is judged only in play: under a screen its evaluation must
  // leave the board as it was.
  static std::string evaluatedUnderScreen(const Board& was, const Board& now) {
    if (now.solved > was.solved) return "a target was solved";
    if (now.used > was.used) return "a segment was used";
    if (now.invalid && now.invalid != was.invalid) return "\"invalid input!\" showed";
    if (now.usedMessage && now.usedMessage != was.usedMessage)
      return "\"combination already used!\" showed";
    return "";
  }

  std::string check(bool fileEvent, bool completed, bool fromPlay, const Board& was) {
    game::Game& game = g();
    if (game.puzzleSerial != serial_) {
      serial_ = game.puzzleSerial;
      ++reached_.puzzles;
    }
    if (!game.sceneGroup || game.sceneGroup->numChildren() != 21)
      return "sceneGroup holds " +
             std::to_string(game.sceneGroup ? game.sceneGroup->numChildren() : 0) + " objects";
    if (game::finishingTime(game) < 0)
      return "the finishing time is " + std::to_string(game::finishingTime(game));
    if (completed && game.timeNowMili < 0)
      return "a puzzle finished in " + std::to_string(game.timeNowMili) + " ms";

    const Board now = board();
    if (!fromPlay) {
      const std::string evaluated = evaluatedUnderScreen(was, now);
      if (!evaluated.empty()) return "a swipe was evaluated under a screen: " + evaluated;
    }
    if (now.solved > was.solved) reached_.solves += now.solved - was.solved;

    const std::string onDisk = readRecord("solved.txt");
    if (completed) {
      const std::string stored = countStored(solvedOnDisk_, onDisk);
      if (!stored.empty()) return stored;
    } else if (!fileEvent && onDisk != solvedOnDisk_) {
      return "\"solved.txt\" changed from " + literal(solvedOnDisk_) + " to " + literal(onDisk) +
             " with no puzzle finished";
    }
    solvedOnDisk_ = onDisk;
    if (completed) ++reached_.completions;
    note();
    return "";
  }

  bool fails(plat::FileStep step) const { return failingSteps_ & (1u << int(step)); }

  // What a completion must leave in "solved.txt", judged from what the world
  // itself did to the files; `was` is what it held just before the finishing
  // event. The count raised is the one on disk then, whatever was there when
  // the puzzle was dealt; no file is a count of none, and one that is there
  // but cannot be read is left alone. Past the read, the save decides: one
  // that fails before its rename leaves the file as it was, one that goes
  // through leaves the raised count, even when that is the text it had (at
  // the top of the count). A failing folder sync comes after the rename yet
  // fails the save, so the file may hold either then.
  std::string countStored(const std::string& was, const std::string& now) const {
    using Step = plat::FileStep;
    const bool missing = was == "<missing>";
    const bool changed = now != was;
    const std::string change =
        "\"solved.txt\" changed from " + literal(was) + " to " + literal(now);
    if (!missing && (fails(Step::OpenRead) || fails(Step::Read) || was == "<folder>"))
      return changed ? change + " at a completion that could not read it" : "";
    if (fails(Step::OpenWrite) || fails(Step::Write) || fails(Step::Flush) || fails(Step::Close) ||
        fails(Step::Rename))
      return changed ? change + " at a completion whose save failed" : "";
    const std::int64_t count = missing ? 0 : countIn(was);
    const std::string raised = std::to_string(std::min<std::int64_t>(count + 1, kMostSolved));
    if (now == raised || (!changed && fails(Step::SyncDir))) return "";
    if (!changed)
      return "a completion stored nothing: \"solved.txt\" still holds " + literal(was) +
             "; the count to raise was " + std::to_string(count);
    return "\"solved.txt\" holds " + literal(now) + " after a completion; the count to raise was " +
           std::to_string(count);
  }

  void note() {
    game::Game& game = g();
    auto& places = reached_.places;
    for (Screen s : kScreens)
      if (open(game, s)) places.insert(screenName(s));
    if (open(game, Screen::Rules))
      places.insert(game.fromStartRule || game.fromYesListener
                        ? "rules page over a start menu"
                        : "rules page over the pause overlay");
    if (open(game, Screen::Menu) && game.fromYesListener) places.insert("start menu after \"yes\"");
    if (open(game, Screen::Stats)) {
      if (game.textField) places.insert("registration form");
      if (game.checkUpdate) places.insert("leaderboard view");
    }
    if (finishedBoard(game)) places.insert("finished board");
    if (inPlay()) places.insert("play");
    if (harness_.h.webPopupOpen()) places.insert("web pop-up");
  }

  testsupport::ScreensHarness harness_;
  std::string problem_;
  bool started_ = false;
  std::string solvedOnDisk_;
  unsigned failingSteps_ = 0;  // the documents folder's steps made to fail, one bit each
  std::uint64_t serial_ = 0;
  Reached reached_;
};

}  // namespace chaos
