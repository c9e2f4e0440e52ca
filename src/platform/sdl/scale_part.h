// Bilinear scaling of an ARGB8888 picture, computing only a part of the
// scaled picture. The samples and their weights are those of
// SDL_SoftStretchLinear on the whole picture (7-bit weights down and across,
// multiplied and rounded down once; edge pixels held), so the part holds exactly the pixels the
// whole scale would have put there, without the whole ever being in memory.
#pragma once

#include <SDL.h>

namespace plat::sdl {

// src: ARGB8888 or RGB24, any size of at least 1 x 1. The scaled picture is dstW x
// dstH; `part` (inside it) is written to `out`, an ARGB8888 surface of
// part.w x part.h. False when the sizes or formats do not fit.
bool scalePart(SDL_Surface* src, int dstW, int dstH, const SDL_Rect& part, SDL_Surface* out);

}  // namespace plat::sdl
