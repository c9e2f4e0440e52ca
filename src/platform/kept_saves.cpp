#include "platform/kept_saves.h"

namespace plat {

bool KeptSaves::run(std::vector<std::string> records, std::function<void()> save) {
  kept_.push_back({std::move(records), std::move(save)});
  if (runKept(Documents::kHoldWait)) return true;
  if (!Timers::alive(retry_))
    retry_ = timers_.every(kRetryMs, [this] {
      // One try, no wait: the tick runs on the game's thread.
      if (runKept(std::chrono::milliseconds(0))) timers_.cancel(retry_);
    });
  return false;
}

bool KeptSaves::runKept(std::chrono::milliseconds wait) {
  const Documents::Hold hold(docs_, wait);
  if (!hold.mayWrite()) return false;
  // A save may keep another (it does not here); it then runs in this hold too.
  while (!kept_.empty()) {
    Save s = std::move(kept_.front());
    kept_.pop_front();
    if (s.save) s.save();
  }
  return true;
}

void KeptSaves::finish(std::chrono::milliseconds lastWait) {
  if (kept_.empty()) return;
  timers_.cancel(retry_);
  if (runKept(lastWait)) return;
  for (const Save& s : kept_)
    for (const std::string& record : s.records)
      console_.line("Error: " + record +
                    " not stored: another program held the records folder until the game quit.");
  kept_.clear();
}

}  // namespace plat
