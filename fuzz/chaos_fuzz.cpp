// libFuzzer over the touch stream: the input's bytes are decoded into events
// as the seeded random-input test decodes its generator's, driven through the
// whole game on the headless backend, and checked after every event.
//
// A found input replays with `chaos_fuzz <file>`; CHAOS_TRACE=1 prints its
// events.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/chaos_driver.h"

namespace {
// Enough for several puzzles from one input; the default input length gives fewer.
constexpr int kMaxEvents = 20000;

bool tracing() {
  const char* v = std::getenv("CHAOS_TRACE");
  return v && *v && std::string(v) != "0";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  chaos::BytesSource source(data, size);
  const chaos::Outcome out = chaos::runStream(source, kMaxEvents, tracing() ? &std::cerr : nullptr);
  if (!out.problem.empty()) {
    std::fprintf(stderr, "chaos: %s\n", out.problem.c_str());
    std::abort();
  }
  return 0;
}
