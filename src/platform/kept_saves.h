// Saves of records that wait for the records folder. Another copy of the
// game may hold the folder for as long as it likes (stopped in a terminal,
// or inside a slow save); the game never waits for it more than a moment,
// and never writes a record without the hold. A save that cannot have the
// folder at once is kept, and run on the game's own thread by a timer as
// soon as the folder is free, in the order the saves were made.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/services.h"
#include "platform/timers.h"

namespace plat {

class KeptSaves {
 public:
  KeptSaves(Documents& docs, Timers& timers, Console& console)
      : docs_(docs), timers_(timers), console_(console) {}
  ~KeptSaves() { timers_.cancel(retry_); }
  KeptSaves(const KeptSaves&) = delete;
  KeptSaves& operator=(const KeptSaves&) = delete;

  // Runs save under the folder's hold: now, after any save kept before it,
  // when the hold comes within Documents::kHoldWait; otherwise it is kept.
  // records names the files it writes, for the line a quit prints when it
  // never ran. True when it ran now.
  bool run(std::vector<std::string> records, std::function<void()> save);
  std::size_t waiting() const { return kept_.size(); }

  // The game is quitting: one last wait for the folder, then every save
  // still kept is run, or named on the console, one line for each record.
  void finish(std::chrono::milliseconds lastWait = kLastWait);

  static constexpr std::int64_t kRetryMs = 50;
  static constexpr std::chrono::milliseconds kLastWait{1000};

 private:
  struct Save {
    std::vector<std::string> records;
    std::function<void()> save;
  };
  // Runs every kept save when the folder can be had within wait.
  bool runKept(std::chrono::milliseconds wait);

  Documents& docs_;
  Timers& timers_;
  Console& console_;
  std::deque<Save> kept_;
  Timer retry_;
};

}  // namespace plat
