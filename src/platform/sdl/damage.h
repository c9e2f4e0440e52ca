// From the stage's damage (content rectangles) to the window pixels to redraw
// and push: each rectangle grown to whole pixels, touching ones joined, and
// one covering rectangle when there are too many to be worth keeping apart.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/display.h"
#include "platform/sdl/view.h"

namespace plat::sdl {

std::vector<SDL_Rect> damagedPixels(const std::vector<Rect>& damage, const View& view);

}  // namespace plat::sdl
