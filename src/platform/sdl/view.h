// How content units land on pixels: one uniform scale, the content centred in
// the drawable (letterbox). Everything that converts between the two (the
// renderer, mouse and finger events, the pop-ups' overlays) goes through here.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display.h"

namespace plat::sdl {

struct View {
  int contentW = 320, contentH = 480;
  int pixelW = 320, pixelH = 480;
  float scale = 1;           // pixels per content unit
  float offX = 0, offY = 0;  // pixel position of the content area's top-left corner

  static View letterbox(int contentW, int contentH, int pixelW, int pixelH) {
    View v;
    v.contentW = contentW;
    v.contentH = contentH;
    v.pixelW = pixelW;
    v.pixelH = pixelH;
    v.scale = std::min(float(pixelW) / float(contentW), float(pixelH) / float(contentH));
    v.offX = (float(pixelW) - float(contentW) * v.scale) / 2;
    v.offY = (float(pixelH) - float(contentH) * v.scale) / 2;
    return v;
  }

  float px(float x) const { return offX + x * scale; }
  float py(float y) const { return offY + y * scale; }
  float contentX(float pixelX) const { return (pixelX - offX) / scale; }
  float contentY(float pixelY) const { return (pixelY - offY) / scale; }

  // The whole pixels a content rectangle touches, grown by pad pixels and
  // cut to the drawable.
  SDL_Rect pixelsCovering(const Rect& r, int pad) const {
    int x0 = int(std::floor(px(r.x))) - pad, y0 = int(std::floor(py(r.y))) - pad;
    int x1 = int(std::ceil(px(r.x + r.w))) + pad, y1 = int(std::ceil(py(r.y + r.h))) + pad;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, pixelW);
    y1 = std::min(y1, pixelH);
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
};

}  // namespace plat::sdl
