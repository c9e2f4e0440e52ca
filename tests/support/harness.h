// Builds the headless backend the way the game starts: the content area from
// the game's own configuration, the assets of the source tree.
#pragma once

#include <memory>

#include "config.h"
#include "platform/headless/headless.h"

namespace testing_support {

inline std::unique_ptr<plat::headless::Headless> makeHeadless(plat::headless::Options opts = {}) {
  if (opts.assetDir.empty()) opts.assetDir = SWIPESUM_ASSET_DIR;
  return std::make_unique<plat::headless::Headless>(std::move(opts), contentConfig);
}

}  // namespace testing_support
