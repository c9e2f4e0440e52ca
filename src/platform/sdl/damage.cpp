#include "platform/sdl/damage.h"

namespace plat::sdl {
namespace {

// Beyond this many separate rectangles one covering rectangle is cheaper.
constexpr std::size_t kMaxRects = 24;
// Glyph overhang and rounding between content units and pixels.
constexpr int kDamagePad = 3;

bool nearOrOverlapping(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect grown{a.x - 4, a.y - 4, a.w + 8, a.h + 8};
  return SDL_HasIntersection(&grown, &b);
}

}  // namespace

std::vector<SDL_Rect> damagedPixels(const std::vector<Rect>& damage, const View& view) {
  std::vector<SDL_Rect> rects;
  for (const Rect& r : damage) {
    SDL_Rect p = view.pixelsCovering(r, kDamagePad);
    if (p.w > 0 && p.h > 0) rects.push_back(p);
  }
  // Joined, so no pixel is drawn twice in one frame.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (nearOrOverlapping(rects[i], rects[j])) {
          SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
          rects.erase(rects.begin() + std::ptrdiff_t(j));
          merged = true;
        }
  }
  if (rects.size() > kMaxRects) {
    SDL_Rect all = rects[0];
    for (const auto& r : rects) SDL_UnionRect(&all, &r, &all);
    rects = {all};
  }
  return rects;
}

}  // namespace plat::sdl
