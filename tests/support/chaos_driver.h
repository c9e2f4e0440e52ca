// The random-input stream over the whole game, shared by the seeded test and
// the fuzzer so the two cannot drift apart: bytes are decoded into moves (a
// press, a swipe, a broken touch, the clock, a spoilt record file), each move
// into one-event steps, and the world checks the game after every step.
//
// The moves are weighted by what stands on the screen, so a stream reaches
// every screen, and in play it often swipes a segment that solves a target
// (read from the game's state: this is a driver, not a player), so puzzles
// are finished now and then.
#pragma once

#include <cstdlib>
#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "chaos_controls.h"
#include "chaos_events.h"
#include "chaos_world.h"
#include "game/scene/layout.h"
#include "game/scene/segments.h"

namespace chaos {

class Decoder {
 public:
  Decoder(Source& s, World& w) : s_(s), w_(w) {}

  // Appends the steps of one move.
  void move(std::deque<Event>& q) {
    q_ = &q;
    if (!w_.game()) return splash();
    auto& h = w_.h();
    if (h.webPopupOpen() && s_.chance(70)) return web();
    const bool play = w_.inPlay();
    // A hidden field (after a registration) takes no typing, nor one under
    // the web pop-up, as in the window.
    const plat::Obj& f = w_.g().textField;
    const bool field = f && f->shownOnStage() && w_.g().statsOverlay && !h.webPopupOpen();
    if (field && s_.chance(30)) return fieldEvent();
    const int r = s_.below(100);
    if (play) {
      if (r < 36) return solvingSwipe(s_.chance(85));
      if (r < 48) return randomSwipe();
      if (r < 57) return pressLive();
      if (r < 64) return window();
      if (r < 70) return pressAny();
      if (r < 78) return broken();
      if (r < 92) return advance();
      return files();
    }
    if (r < 42) return pressLive();
    if (r < 52) return pressCovered();
    if (r < 57) return pressAny();
    if (r < 62) return broken();
    if (r < 68) return randomSwipe();
    if (r < 80) return advance();
    if (r < 88) return files();
    return pressLive();
  }

 private:
  using Op = Event::Op;

  void push(Op op, float x, float y, std::string note = "", int finger = 0) {
    Event e;
    e.op = op;
    e.x = x;
    e.y = y;
    e.finger = finger;
    e.note = std::move(note);
    q_->push_back(std::move(e));
  }
  void pushAdvance(std::int64_t ms) {
    Event e;
    e.op = Op::Advance;
    e.ms = ms;
    q_->push_back(std::move(e));
  }

  game::Game& g() { return w_.g(); }
  std::pair<float, float> at(float dx, float dy) { return {g().centerX + dx, g().contentH + dy}; }
  float jitter(float half) { return half <= 0 ? 0 : float(s_.below(int(2 * half) + 1)) - half; }

  // ---- controls

  // Where a control stands: its object's box while it exists, else its usual place.
  std::pair<float, float> pointOn(const Control& c) {
    const plat::Obj& o = g().*c.obj;
    if (o && !o->removed()) {
      const plat::Rect b = o->bounds();
      return {o->x() + jitter(b.w / 2 - 1), o->y() + jitter(b.h / 2 - 1)};
    }
    return at(c.place.dx, c.place.dy);
  }

  void press(const Control& c) {
    auto [x, y] = pointOn(c);
    if (c.acts == Acts::Tap) return push(Op::Tap, x, y, c.name);
    const int how = s_.below(10);
    push(Op::Began, x, y, c.name);
    if (how == 0) {
      // Slides off before it lifts: no tap, and the end lands elsewhere.
      auto [ox, oy] = anyPoint();
      push(Op::Moved, ox, oy);
      push(Op::Ended, ox, oy);
    } else if (how == 1) {
      push(Op::Cancelled, x, y, c.name);
    } else {
      push(Op::Ended, x, y, c.name);
    }
  }

  // A control shown on the top screen (or the sound toggle).
  void pressLive() {
    std::vector<const Control*> live;
    for (const Control& c : controls()) {
      const plat::Obj& o = g().*c.obj;
      if (!o || !o->shownOnStage() || !coveredBy(g(), c.screen, o.get()).empty()) continue;
      // The sound toggle stands on every screen: half its share is plenty.
      if (c.screen == Screen::Everywhere && s_.chance(50)) continue;
      live.push_back(&c);
    }
    if (live.empty()) return pressAny();
    press(*live[s_.below(int(live.size()))]);
  }

  // A control that stands under the top screen: none of these may answer.
  void pressCovered() {
    std::vector<const Control*> covered;
    for (const Control& c : controls()) {
      const plat::Obj& o = g().*c.obj;
      if (o && o->shownOnStage() && !coveredBy(g(), c.screen, o.get()).empty())
        covered.push_back(&c);
    }
    if (covered.empty()) return pressAny();
    press(*covered[s_.below(int(covered.size()))]);
  }

  // Any control at all, covered or not, there or not.
  void pressAny() { press(controls()[s_.below(int(controls().size()))]); }

  const Control& named(const char* name) {
    for (const Control& c : controls())
      if (std::string(name) == c.name) return c;
    std::abort();
  }

  // ---- the board

  std::pair<float, float> cellPoint(int cell, bool exact = false) {
    auto [x, y] = at(game::layout::cellDx(cell), game::layout::cellDy(cell));
    if (exact) return {x, y};
    return {x + jitter(17), y + jitter(17)};
  }

  // A point between two cells' hit boxes, which belongs to no cell.
  std::pair<float, float> gapPoint() {
    const int cell = 1 + s_.below(30);
    auto [x, y] = cellPoint(cell, true);
    if (s_.chance(50)) return {x + 23, y + jitter(15)};
    return {x + jitter(15), y + 23};
  }

  std::pair<float, float> anyPoint() {
    const auto& d = w_.p().display;
    const float w = float(d.contentWidth()), h = float(d.contentHeight());
    return {float(s_.below(int(w) + 60)) - 30, float(s_.below(int(h) + 60)) - 30};
  }

  // A segment whose sum solves an unsolved target, or 0.
  int solvingSegment() {
    std::vector<int> fit;
    for (int i = 1; i <= game::kSegments; ++i) {
      if (g().used[i]) continue;
      for (int k = 1; k <= game::kTargets; ++k) {
        if (!g().objNumIsSolved[k] && g().objNum[k] == g().sumTable[i]) {
          fit.push_back(i);
          break;
        }
      }
    }
    return fit.empty() ? 0 : fit[s_.below(int(fit.size()))];
  }

  void solvingSwipe(bool waitForIt) {
    const int seg = solvingSegment();
    if (seg == 0) return randomSwipe();
    // A tap in a gap first lets go of what an earlier broken touch left selected.
    if (s_.chance(60)) {
      auto [x, y] = gapPoint();
      push(Op::Began, x, y, "gap");
      push(Op::Ended, x, y, "gap");
    }
    const auto& cells = game::segmentTable()[seg].cells;
    const std::string name = game::segmentTable()[seg].name;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      auto [x, y] = cellPoint(cells[i]);
      push(i == 0 ? Op::Began : Op::Moved, x, y, name + " cell " + std::to_string(cells[i]));
    }
    auto [x, y] = cellPoint(cells.back());
    push(Op::Ended, x, y, name);
    if (waitForIt) pushAdvance(300 + s_.below(30));
  }

  void randomSwipe() {
    static constexpr int kSteps[] = {1, -1, 6, -6, 7, -7, 5, -5};
    int cell = 1 + s_.below(game::kCells);
    std::vector<int> path{cell};
    const bool straight = s_.chance(75);
    const int step = kSteps[s_.below(8)];
    const int length = 1 + s_.below(6);
    for (int i = 1; i < length; ++i) {
      const int next = straight ? cell + step : 1 + s_.below(game::kCells);
      const bool wraps = std::abs((next - 1) % 6 - (cell - 1) % 6) > 1;
      if (next < 1 || next > game::kCells || (straight && wraps)) break;
      path.push_back(cell = next);
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
      auto [x, y] = cellPoint(path[i]);
      push(i == 0 ? Op::Began : Op::Moved, x, y, "cell " + std::to_string(path[i]));
    }
    const int release = s_.below(10);
    std::pair<float, float> end;
    const char* where;
    if (release < 5) {
      end = cellPoint(path.back());
      where = "on a cell";
    } else if (release < 7) {
      end = gapPoint();
      where = "gap";
    } else if (release < 8) {
      end = at(-150 + jitter(5), -300 + jitter(100));
      where = "off the board";
    } else if (release < 9) {
      end = {-5 - float(s_.below(20)), g().contentH + 5};
      where = "off the content area";
    } else {
      auto [x, y] = cellPoint(path.back());
      return push(Op::Cancelled, x, y, "cancelled");
    }
    push(Op::Moved, end.first, end.second, where);
    push(Op::Ended, end.first, end.second, where);
  }

  // A screen control pressed within the 300 ms before an evaluation or the
  // 800 ms of a solve animation.
  void window() {
    solvingSwipe(false);
    pushAdvance(s_.chance(60) ? s_.below(300) : 300 + s_.below(800));
    static constexpr const char* kPressed[] = {"pause",     "refresh", "rules",  "yes",
                                               "try again", "resume",  "cancel", "start game"};
    press(named(kPressed[s_.below(8)]));
    if (s_.chance(50)) press(named(kPressed[s_.below(8)]));
    pushAdvance(s_.below(900));
  }

  // Touches the platform must take as they come: moves before a beginning,
  // two beginnings in a row, an end with none, a second finger, cancels.
  void broken() {
    static constexpr Op kPhases[] = {Op::Began, Op::Moved, Op::Ended, Op::Cancelled};
    const int n = 1 + s_.below(4);
    bool second = false;
    for (int i = 0; i < n; ++i) {
      auto [x, y] = s_.chance(50) ? cellPoint(1 + s_.below(game::kCells)) : anyPoint();
      const int finger = s_.chance(15) ? 1 : 0;
      second = second || finger == 1;
      push(kPhases[s_.below(4)], x, y, "", finger);
    }
    // A second finger mostly lifts again: while it is down every other touch is ignored.
    if (second && s_.chance(80)) {
      auto [x, y] = anyPoint();
      push(s_.chance(70) ? Op::Ended : Op::Cancelled, x, y, "", 1);
    }
  }

  void advance() {
    static constexpr std::int64_t kAmounts[] = {0,   1,    9,    10,   11,   12,   100, 299,
                                                300, 301,  500,  799,  800,  801,  994, 995,
                                                996, 1000, 1500, 2000, 5000, 10000};
    const int r = s_.below(100);
    if (r < 50) return pushAdvance(kAmounts[s_.below(int(std::size(kAmounts)))]);
    if (r < 97) return pushAdvance(s_.below(1200));
    if (r < 99) return pushAdvance(59000 + s_.below(2000));  // over a minute of the clock
    pushAdvance(3600000 + s_.below(65536));                  // over an hour
  }

  // Before the game scene: touches on the splash, the clock, the files the
  // scene will read when it loads.
  void splash() {
    const int r = s_.below(10);
    if (r < 5) {
      static constexpr Op kPhases[] = {Op::Began, Op::Moved, Op::Ended, Op::Cancelled};
      auto [x, y] = anyPoint();
      return push(kPhases[s_.below(4)], x, y, "splash");
    }
    if (r < 8) return pushAdvance(s_.below(700));
    files();
  }

  // ---- the record files

  std::string garbage() {
    static constexpr const char* kTexts[] = {"",
                                             "0",
                                             "1",
                                             "7\n",
                                             "-3",
                                             "12 ",
                                             " 41\r\n",
                                             "abc",
                                             "1e3",
                                             "2147483647",
                                             "2147483648",
                                             "-2147483649",
                                             "99999999999999999999",
                                             "\n\n",
                                             "3\n4",
                                             "Ann",
                                             "&name=1?",
                                             "none"};
    if (s_.chance(80)) return kTexts[s_.below(int(std::size(kTexts)))];
    std::string s(std::size_t(s_.below(12)), '\0');
    for (char& c : s) c = char(s_.byte());
    return s;
  }

  void files() {
    Event e;
    e.file = kRecordFiles[s_.below(4)];
    const int r = s_.below(100);
    if (r < 30) {
      e.op = Op::FailStep;
      e.step = s_.below(8);
      e.file.clear();
    } else if (r < 62) {
      e.op = Op::HealFiles;
      e.file.clear();
    } else if (r < 86) {
      e.op = Op::WriteFile;
      e.text = garbage();
    } else if (r < 94) {
      e.op = Op::RemoveFile;
    } else {
      e.op = Op::FileIsFolder;
    }
    q_->push_back(std::move(e));
  }

  // ---- the stats page's name field and the web pop-up

  void fieldEvent() {
    static constexpr const char* kNames[] = {"",    " ",     "Ann", "a&b=c?d e",
                                             "Zoë", "  x  ", "%00", "+/=="};
    Event e;
    const int r = s_.below(10);
    e.op = r < 2 ? Op::FieldBegin : r < 6 ? Op::FieldType : r < 9 ? Op::FieldSubmit : Op::FieldEnd;
    if (e.op == Op::FieldType) e.text = kNames[s_.below(int(std::size(kNames)))];
    q_->push_back(std::move(e));
  }

  void web() {
    Event e;
    const int r = s_.below(10);
    if (r < 6) {
      static constexpr const char* kAddresses[] = {
          "/pages/mobile_receive.php?data1=QQ==",
          "/pages/mobile_receive.php?status=justReg",
          "/pages/mobile.php?close_web_popup",
          "/pages/mobile.php?justReg&close_web_popup",
          "/pages/elsewhere.php",
      };
      e.op = Op::WebRequest;
      const int pick = s_.below(int(std::size(kAddresses)) + 1);
      // Past the table: a page of another server that claims a registration.
      e.text = pick < int(std::size(kAddresses)) ? std::string(kBaseUrl) + kAddresses[pick]
                                                 : "https://elsewhere.example/?justReg";
    } else if (r < 8) {
      e.op = Op::WebFailed;
      e.code = -1 - s_.below(10);
    } else {
      e.op = Op::WebBack;
    }
    q_->push_back(std::move(e));
  }

  Source& s_;
  World& w_;
  std::deque<Event>* q_ = nullptr;
};

struct Outcome {
  std::string problem;  // "" when every event kept every rule
  int events = 0;       // events applied
  Reached reached;
};

// Runs a stream of at most maxEvents events over a fresh game, or until the
// source ends; stops at the first broken rule. Each event is printed to
// trace when one is given.
inline Outcome runStream(Source& s, int maxEvents, std::ostream* trace = nullptr) {
  const PixelSize screen = kScreenSizes[s.below(int(std::size(kScreenSizes)))];
  if (trace) *trace << "screen " << screen.w << " x " << screen.h << " pixels\n";
  World w(screen);
  Decoder d(s, w);
  std::deque<Event> q;
  Outcome out;
  while (out.events < maxEvents) {
    if (q.empty()) {
      if (s.exhausted()) break;
      d.move(q);
      if (q.empty()) continue;
    }
    const Event e = std::move(q.front());
    q.pop_front();
    ++out.events;
    if (trace) *trace << out.events << ": " << describe(e) << '\n';
    const std::string problem = w.apply(e);
    if (!problem.empty()) {
      out.problem = "event " + std::to_string(out.events) + " (" + describe(e) + "): " + problem;
      break;
    }
  }
  out.reached = w.reached();
  return out;
}

}  // namespace chaos
