/*
 * Turns raw touches into listener calls. A began event records the finger, the start point and
 * whether an object took it; later events are checked against that state until the touch ends or
 * input is blocked. Each delivery first lists its receivers, then rechecks each one just before
 * calling it, because listeners may change the stage, the registrations or the blocking as they
 * run.
 */
#include "platform/input.h"

#include <vector>

namespace plat {

ListenerId Input::addScreenTouchListener(TouchListener l) {
  ListenerId id = nextId_++;
  screen_.emplace(id, std::move(l));
  return id;
}

void Input::removeScreenTouchListener(ListenerId id) { screen_.erase(id); }

bool Input::hasScreenTouchListener(ListenerId id) const { return screen_.count(id) != 0; }

bool Input::inContent(float x, float y) const {
  return x >= 0 && y >= 0 && x <= display_.contentWidth() && y <= display_.contentHeight();
}

void Input::setBlocked(bool blocked) {
  blocked_ = blocked;
  // With no touch down, the rest of this one is ignored even if input is unblocked before the
  // finger lifts.
  if (blocked) down_ = false;
}

void Input::touch(Phase phase, float x, float y, int finger) {
  if (blocked_) return;
  TouchEvent ev{phase, x, y, startX_, startY_, finger, nullptr};
  if (phase == Phase::Began) {
    if (down_ || !inContent(x, y)) return;
    down_ = true;
    finger_ = finger;
    startX_ = ev.xStart = x;
    startY_ = ev.yStart = y;
    screenCut_ = false;
    screenCut_ = deliverTouch(ev, true) == Taken::ByObject;
    return;
  }
  if (!down_ || finger != finger_) return;
  if (phase == Phase::Moved) {
    deliverTouch(ev, !screenCut_);
    return;
  }
  down_ = false;
  deliverTouch(ev, !screenCut_);
  float dx = x - startX_, dy = y - startY_;
  // Squared distances avoid a root: an offset of (6, 8) gives 100 and still taps, (7, 8) gives 113
  // and does not. The block is tested again because an ended listener may have set it.
  if (phase == Phase::Ended && !blocked_ && dx * dx + dy * dy <= kTapSlop * kTapSlop)
    deliverTap(x, y);
}

Input::Taken Input::deliverTouch(TouchEvent ev, bool toScreen) {
  struct Planned {
    Obj obj;
    std::uint64_t reg;
  };
  std::vector<Planned> objects;
  for (Obj& o : display_.objectsAt(ev.x, ev.y))
    if (o->hasTouchListener()) objects.push_back({o, o->touchReg_});
  std::vector<ListenerId> screen;
  if (toScreen)
    for (const auto& [id, l] : screen_) screen.push_back(id);

  // A pop-up opened by one receiver covers the game for the rest.
  for (const Planned& p : objects) {
    if (blocked_) return Taken::No;
    // A registration number that differs from the listed one means the listener was changed after
    // the list was made.
    if (p.obj->touchReg_ != p.reg || !p.obj->shownOnStage()) continue;
    TouchListener l = p.obj->touch_;  // the handler may replace itself
    ev.target = p.obj.get();
    if (watch_) watch_(ev.target, ev.phase, false);
    if (l(ev)) return Taken::ByObject;
  }
  ev.target = nullptr;
  for (ListenerId id : screen) {
    if (blocked_) return Taken::No;
    auto it = screen_.find(id);
    if (it == screen_.end()) continue;
    // Copied so that a listener removing itself does not destroy the function being run.
    TouchListener l = it->second;
    if (watch_) watch_(nullptr, ev.phase, false);
    if (l(ev)) return Taken::ByScreen;
  }
  return Taken::No;
}

// Objects are looked up afresh here, so changes made by the ended listeners count.
void Input::deliverTap(float x, float y) {
  struct Planned {
    Obj obj;
    std::uint64_t reg;
  };
  std::vector<Planned> objects;
  for (Obj& o : display_.objectsAt(x, y))
    if (o->hasTapListener()) objects.push_back({o, o->tapReg_});
  for (const Planned& p : objects) {
    if (blocked_) return;
    if (p.obj->tapReg_ != p.reg || !p.obj->shownOnStage()) continue;
    TapListener l = p.obj->tap_;
    if (watch_) watch_(p.obj.get(), Phase::Ended, true);
    if (l(TapEvent{x, y, p.obj.get()})) return;
  }
}

}  // namespace plat
