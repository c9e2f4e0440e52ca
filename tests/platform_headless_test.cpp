#include <gtest/gtest.h>

#include "support/harness.h"

using namespace plat;
using testing_support::makeHeadless;

namespace {

TEST(Headless, AdvanceRunsTimersAndPostedEventsInTimeOrder) {
  auto h = makeHeadless();
  Platform& p = h->platform();
  std::vector<std::string> log;
  p.timers.after(100, [&] {
    log.push_back("t100@" + std::to_string(p.timers.now()));
    p.post([&] { log.push_back("posted@" + std::to_string(p.timers.now())); });
  });
  p.timers.after(150, [&] { log.push_back("t150@" + std::to_string(p.timers.now())); });
  h->advance(200);
  EXPECT_EQ(log, (std::vector<std::string>{"t100@100", "posted@100", "t150@150"}));
  EXPECT_EQ(h->now(), 200);
}

}  // namespace
