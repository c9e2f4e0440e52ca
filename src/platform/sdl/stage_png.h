// Draws a stage off screen with the window's own renderer code (SDL's
// software renderer on a plain surface): for tests, and for looking at a
// screen without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/view.h"

namespace plat::sdl {

struct StageImage {
  int width = 0, height = 0;
  View view;
  std::vector<std::uint32_t> argb;  // row by row

  bool empty() const { return argb.empty(); }
  std::uint32_t at(int px, int py) const { return argb[std::size_t(py) * width + px]; }
  // The pixel under a content point, as 0..255 components.
  struct Rgb {
    int r, g, b;
  };
  Rgb contentPixel(float x, float y) const;
};

// pixelWidth/Height 0: the stage's own pixel size.
StageImage renderStage(const Platform& p, int pixelWidth = 0, int pixelHeight = 0);
bool saveStagePng(const Platform& p, const std::string& path, int pixelWidth = 0,
                  int pixelHeight = 0);

}  // namespace plat::sdl
