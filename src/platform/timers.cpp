/*
 * Keeps a list of shared timer states and fires the due ones one at a time, earliest first. New
 * timers, pauses and resumes all measure from now(), which reads running_ while a handler runs, so
 * timers chained inside a handler keep their nominal spacing however late the clock is. Cancelling
 * only marks a state dead; runOne drops dead states after a handler returns.
 */
#include "platform/timers.h"

#include <algorithm>

namespace plat {

Timers::~Timers() {
  // Handles kept elsewhere go dead, and a handler holding its own timer's
  // handle no longer keeps the two alive.
  for (const Timer& t : timers_) {
    t->dead = true;
    t->fn = nullptr;
  }
}

Timer Timers::make(std::int64_t delayMs, std::int64_t periodMs, bool repeat,
                   std::function<void()> fn) {
  auto t = std::make_shared<TimerState>();
  t->period = periodMs;
  t->due = now() + std::max<std::int64_t>(0, delayMs);
  t->repeat = repeat;
  t->seq = nextSeq_++;
  t->fn = std::move(fn);
  timers_.push_back(t);
  return t;
}

Timer Timers::after(std::int64_t delayMs, std::function<void()> fn) {
  return make(delayMs, 0, false, std::move(fn));
}

Timer Timers::every(std::int64_t periodMs, std::function<void()> fn) {
  // A period under a millisecond would fire for ever at one instant.
  std::int64_t p = std::max<std::int64_t>(1, periodMs);
  return make(p, p, true, std::move(fn));
}

void Timers::pause(const Timer& t) {
  if (!t || t->dead || t->isPaused) return;
  // An overdue timer stores 0 and so is due at once when resumed.
  t->remaining = std::max<std::int64_t>(0, t->due - now());
  t->isPaused = true;
}

void Timers::resume(const Timer& t) {
  if (!t || t->dead || !t->isPaused) return;
  t->due = now() + t->remaining;
  t->isPaused = false;
}

void Timers::cancel(const Timer& t) {
  if (!t || t->dead) return;
  t->dead = true;
  t->fn = nullptr;
}

bool Timers::alive(const Timer& t) { return t && !t->dead; }
bool Timers::paused(const Timer& t) { return t && !t->dead && t->isPaused; }

std::int64_t Timers::now() const { return running_ >= 0 ? running_ : clock_(); }

TimerState* Timers::earliest(std::int64_t upTo) const {
  TimerState* best = nullptr;
  for (const Timer& t : timers_) {
    if (t->dead || t->isPaused || t->due > upTo) continue;
    if (!best || t->due < best->due || (t->due == best->due && t->seq < best->seq)) best = t.get();
  }
  return best;
}

bool Timers::runOne() {
  if (running_ >= 0) return false;  // one handler at a time
  TimerState* t = earliest(clock_());
  if (!t) return false;
  std::function<void()> fn = t->fn;  // the handler may cancel its own timer
  running_ = t->due;
  if (t->repeat) {
    // Moved on before the handler runs: a timer due at 100 with period 50 that pauses itself keeps
    // 150 - 100 = 50 ms.
    t->due += t->period;
  } else {
    t->dead = true;
    t->fn = nullptr;
  }
  // Ends the running state even when the handler throws; otherwise runOne would refuse for good.
  struct Reset {
    std::int64_t& r;
    ~Reset() { r = -1; }
  } reset{running_};
  if (fn) fn();
  running_ = -1;
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(), [](const Timer& x) { return x->dead; }),
      timers_.end());
  return true;
}

// With every(10) made at 0 and the clock jumped to 35, the passes fire at 10, 20 and 30, return 3
// and leave 40 as the next. Called from inside a handler it returns 0.
int Timers::runDue() {
  int fired = 0;
  while (runOne()) ++fired;
  return fired;
}

std::int64_t Timers::nextDue() const {
  TimerState* t = earliest(INT64_MAX);
  return t ? t->due : -1;
}

std::size_t Timers::liveCount() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t->dead; });
}

}  // namespace plat
