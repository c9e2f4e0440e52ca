// Timers on the backend's clock. Due ticks fire at their nominal times, in
// due-time order (ties in creation order), catching up when time jumps; while
// a tick runs, now() reads its nominal time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class Timers;

struct TimerState;
// A handle to one timer. Copies share the timer; an empty handle is no timer.
using Timer = std::shared_ptr<TimerState>;

class Timers {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
  explicit Timers(Clock clock) : clock_(std::move(clock)) {}
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Once after delayMs.
  Timer after(std::int64_t delayMs, std::function<void()> fn);
  // Every periodMs, for ever (until cancelled).
  Timer every(std::int64_t periodMs, std::function<void()> fn);

  // Pause keeps the time left; resume restarts it from now. A cancelled timer
  // stays dead: later pause or resume does nothing. Empty handles are ignored.
  void pause(const Timer& t);
  void resume(const Timer& t);
  void cancel(const Timer& t);
  static bool alive(const Timer& t);
  static bool paused(const Timer& t);

  // The current time: the clock's, or a running tick's nominal time.
  std::int64_t now() const;
  // Fires every tick due up to the clock's now. Returns how many fired.
  int runDue();
  // Fires the one earliest tick due by the clock's now, if any.
  bool runOne();
  // The nominal time of the next tick, or -1 when none is waiting.
  std::int64_t nextDue() const;
  std::size_t liveCount() const;

 private:
  Clock clock_;
  std::vector<Timer> timers_;
  std::uint64_t nextSeq_ = 0;
  std::int64_t running_ = -1;  // nominal time of the tick running, or -1

  TimerState* earliest(std::int64_t upTo) const;
  Timer make(std::int64_t delayMs, std::int64_t periodMs, bool repeat, std::function<void()> fn);
};

struct TimerState {
  std::int64_t period = 0;
  std::int64_t due = 0;        // while running
  std::int64_t remaining = 0;  // while paused
  bool repeat = false, isPaused = false, dead = false;
  std::uint64_t seq = 0;
  std::function<void()> fn;
};

}  // namespace plat
