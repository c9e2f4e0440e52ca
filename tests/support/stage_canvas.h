// A software renderer on a surface of its own, like the window's framebuffer,
// whose stage renderer (and so its caches) lives as long as the canvas.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/stage_renderer.h"

namespace testsupport {

// Draws a display's stage into memory so that tests can compare pictures pixel by pixel. The
// constructor fits the content into the surface with a letterbox view, draw calls then paint over
// what earlier ones left, and pixels() copies the result out for differingPixels().
struct StageCanvas {
  StageCanvas(const plat::Platform& p, int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface)),
        stage(std::make_unique<plat::sdl::StageRenderer>(renderer, p.display.assetDir(),
                                                         p.config.imageSuffixes)) {
    view = plat::sdl::View::letterbox(p.display.contentWidth(), p.display.contentHeight(), w, h);
    stage->setView(view);
  }
  ~StageCanvas() {
    // The stage renderer goes first because it was built on the SDL renderer, which in turn draws
    // into the surface freed last.
    stage.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  StageCanvas(const StageCanvas&) = delete;
  StageCanvas& operator=(const StageCanvas&) = delete;

  void draw(const plat::Display& d, const SDL_Rect& clip) {
    stage->draw(d, clip);
    // SDL may batch draw commands; without the flush, pixels() could read the surface before they
    // land.
    SDL_RenderFlush(renderer);
  }
  void drawAll(const plat::Display& d) { draw(d, {0, 0, surface->w, surface->h}); }
  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> out(std::size_t(surface->w) * surface->h);
    // Copied row by row because pitch, the bytes per surface row, may exceed w * 4.
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&out[std::size_t(y) * surface->w],
                  static_cast<const char*>(surface->pixels) + y * surface->pitch,
                  std::size_t(surface->w) * 4);
    return out;
  }

  // Declaration order is initialisation order: renderer needs surface, and stage needs renderer.
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<plat::sdl::StageRenderer> stage;
  plat::sdl::View view;
};

// Pixels that differ between two pictures of one size.
inline std::size_t differingPixels(const std::vector<std::uint32_t>& a,
                                   const std::vector<std::uint32_t>& b) {
  // Unequal sizes never count as alike: 4 against 6 pixels starts at 6, plus mismatches among the
  // first 4.
  std::size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n;
}

}  // namespace testsupport
