// A part of a scaled picture, scaled on its own, holds exactly the pixels the
// whole picture scaled by SDL holds there: a backdrop cut to the screen looks
// as it did when the whole of it was scaled first.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/sdl/scale_part.h"

namespace {

using plat::sdl::scalePart;

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
  std::uint32_t& at(int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                            std::ptrdiff_t(y) * s->pitch)[x];
  }
};

void noise(Surface& pic, unsigned seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < pic.s->h; ++y)
    for (int x = 0; x < pic.s->w; ++x) pic.at(x, y) = rng();
}

// Pixels of `part` that differ from the whole picture scaled by SDL (from
// the source converted to ARGB8888, as SDL's linear stretch wants it); the
// part is scaled from the source in the format given.
int differences(Surface& src, int w, int h, SDL_Rect part, Uint32 format) {
  Surface whole(w, h), cut(part.w, part.h);
  EXPECT_EQ(SDL_SoftStretchLinear(src.s, nullptr, whole.s, nullptr), 0) << SDL_GetError();
  SDL_Surface* given = SDL_ConvertSurfaceFormat(src.s, format, 0);
  EXPECT_TRUE(scalePart(given, w, h, part, cut.s));
  SDL_FreeSurface(given);
  int wrong = 0;
  for (int y = 0; y < part.h; ++y)
    for (int x = 0; x < part.w; ++x) wrong += cut.at(x, y) != whole.at(part.x + x, part.y + y);
  return wrong;
}

TEST(SdlScalePart, EveryPartMatchesTheWholePictureScaledBySdl) {
  struct Case {
    const char* what;
    int srcW, srcH, w, h;
    SDL_Rect part;
  } cases[] = {
      {"the window's scale, the backdrop's middle", 640, 1136, 900, 1598, {225, 399, 450, 800}},
      {"up, the whole picture", 37, 23, 101, 64, {0, 0, 101, 64}},
      {"up, the left and top edges held", 40, 30, 97, 71, {0, 0, 13, 9}},
      {"up, the right and bottom edges held", 40, 30, 97, 71, {80, 60, 17, 11}},
      {"down, a part at odd places", 300, 200, 131, 77, {17, 5, 90, 61}},
      {"down by a large factor", 512, 512, 19, 23, {0, 0, 19, 23}},
      {"one axis up, the other down", 64, 200, 150, 90, {3, 40, 140, 50}},
      {"the same size: a plain cut", 50, 40, 50, 40, {7, 9, 30, 20}},
      {"a single source column and row", 1, 1, 9, 5, {2, 1, 6, 3}},
      {"a single source row", 30, 1, 45, 4, {0, 0, 45, 4}},
  };
  unsigned seed = 1;
  for (const Case& c : cases) {
    Surface src(c.srcW, c.srcH);
    noise(src, seed++);
    EXPECT_EQ(differences(src, c.w, c.h, c.part, SDL_PIXELFORMAT_ARGB8888), 0) << c.what;
    // A JPEG's pixels, opaque, read as they loaded.
    for (int y = 0; y < c.srcH; ++y)
      for (int x = 0; x < c.srcW; ++x) src.at(x, y) |= 0xFF000000u;
    EXPECT_EQ(differences(src, c.w, c.h, c.part, SDL_PIXELFORMAT_RGB24), 0) << c.what << ", RGB24";
  }
}

TEST(SdlScalePart, RefusesWhatDoesNotFit) {
  Surface src(20, 20), out(10, 10);
  noise(src, 7);
  EXPECT_FALSE(scalePart(src.s, 30, 30, {25, 0, 10, 10}, out.s)) << "a part past the picture";
  EXPECT_FALSE(scalePart(src.s, 30, 30, {0, 0, 11, 10}, out.s)) << "out of another size";
  EXPECT_FALSE(scalePart(src.s, 0, 30, {0, 0, 10, 10}, out.s)) << "an empty picture";
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 24, SDL_PIXELFORMAT_RGB24);
  EXPECT_FALSE(scalePart(src.s, 30, 30, {0, 0, 10, 10}, rgb)) << "into another pixel format";
  SDL_FreeSurface(rgb);
  SDL_Surface* bgr = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 24, SDL_PIXELFORMAT_BGR24);
  EXPECT_FALSE(scalePart(bgr, 30, 30, {0, 0, 10, 10}, out.s)) << "from another pixel format";
  SDL_FreeSurface(bgr);
  EXPECT_TRUE(scalePart(src.s, 30, 30, {20, 20, 10, 10}, out.s));
}

}  // namespace
