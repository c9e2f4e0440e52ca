/*
 * Renders a stage into memory and can save it as a PNG. renderStage() paints an SDL surface
 * through a software renderer and copies the pixels into a StageImage, which then owns them;
 * saveStagePng() wraps that buffer for SDL_image. An empty image stands for failure.
 */
#include "platform/sdl/stage_png.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/stage_renderer.h"

namespace plat::sdl {

// Maps a content point to its pixel; points outside the image read the nearest edge pixel. The
// image must not be empty.
StageImage::Rgb StageImage::contentPixel(float x, float y) const {
  int px = std::clamp(int(std::floor(view.px(x))), 0, width - 1);
  int py = std::clamp(int(std::floor(view.py(y))), 0, height - 1);
  std::uint32_t v = at(px, py);
  return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

StageImage renderStage(const Platform& p, int pixelWidth, int pixelHeight) {
  StageImage img;
  const Display& d = p.display;
  img.width = pixelWidth > 0 ? pixelWidth : d.pixelWidth();
  img.height = pixelHeight > 0 ? pixelHeight : d.pixelHeight();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return {};
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    SDL_FreeSurface(surface);
    return {};
  }
  img.view = View::letterbox(d.contentWidth(), d.contentHeight(), img.width, img.height);
  {
    // The inner scope destroys the stage, and with it its cached textures, while the renderer they
    // belong to still exists.
    StageRenderer stage(r, d.assetDir(), p.config.imageSuffixes, surface);
    stage.setView(img.view);
    stage.draw(d, SDL_Rect{0, 0, img.width, img.height});
    SDL_RenderFlush(r);
  }
  SDL_DestroyRenderer(r);
  img.argb.resize(std::size_t(img.width) * img.height);
  // Copied by row, as the surface's pitch may exceed width * 4.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.argb[std::size_t(y) * img.width],
                static_cast<const char*>(surface->pixels) + std::size_t(y) * surface->pitch,
                std::size_t(img.width) * 4);
  SDL_FreeSurface(surface);
  return img;
}

bool saveStagePng(const Platform& p, const std::string& path, int pixelWidth, int pixelHeight) {
  StageImage img = renderStage(p, pixelWidth, pixelHeight);
  if (img.empty()) return false;
  // The surface borrows img's pixels, so img must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32,
                                                      img.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace plat::sdl
