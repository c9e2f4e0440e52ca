// The game's pictures, each drawn in its own units (the size the game places
// it at) and saved at scales 1, 2 and 4.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace tools {

struct Picture {
  std::string file;   // "von.png"; a ".jpg" is saved opaque
  int width, height;  // units
  Paint matte;        // colour under fully transparent pixels
  std::function<void(Canvas&)> draw;
};

const std::vector<Picture>& pictures();

}  // namespace tools
