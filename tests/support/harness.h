// Builds the headless backend the way the game starts: the content area from
// the game's own configuration, the assets of the source tree, and texts
// measured with the font the window draws, so bounds agree with it.
#pragma once

#include <memory>

#include "config.h"
#include "platform/headless/headless.h"
#include "platform/sdl/fonts.h"

namespace testing_support {

inline std::unique_ptr<plat::headless::Headless> makeHeadless(plat::headless::Options opts = {}) {
  if (opts.assetDir.empty()) opts.assetDir = SWIPESUM_ASSET_DIR;
  if (!opts.measurer) opts.measurer = plat::sdl::ttfTextMeasurer();
  return std::make_unique<plat::headless::Headless>(std::move(opts), contentConfig);
}

}  // namespace testing_support
