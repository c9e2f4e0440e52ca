/*
 * Draws tinted text coverage straight into a 32-bit surface through look-up tables, but only for
 * tints whose tables reproduce SDL's own result. blend() asks ruleFor() for the tables of its
 * pixel format and tint; the first request runs derive(), which fills them and compares them with
 * a real SDL copy. The verdict is cached with the tables, so a tint that failed is turned down at
 * once on later calls.
 */
#include "platform/sdl/ink_blend.h"

#include <algorithm>

namespace plat::sdl {

namespace {

// SDL's rule for a tinted, blended copy of a pixel (r, g, b, a) onto d:
// tint, premultiply, then d' = s + (255 - a) * d / 255, in whole numbers.
Uint32 tinted(Uint32 c, Uint32 tint) { return c * tint / 255; }

// Both layouts keep red, green and blue at bits 16, 8 and 0, which the shifts in derive() and
// blend() rely on.
bool formatKnown(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// The rule stays inexact unless the surfaces, renderer and texture can all be made and every
// compared pixel agrees.
InkBlender::Rule InkBlender::derive(Uint32 format, SDL_Color tint) const {
  Rule rule;
  const Uint8 mods[3] = {tint.r, tint.g, tint.b};
  for (int a = 0; a < 256; ++a) {
    const Uint32 sa = tinted(Uint32(a), tint.a);
    rule.alpha[a] = Uint8(sa);
    for (int c = 0; c < 3; ++c) {
      // With red 200 and tint alpha 128, full coverage gives sa = 128 and s = 200 * 128 / 255 =
      // 100; over an underlying 50, 127 * 50 / 255 = 24 remains, so the pixel gets 124.
      Uint32 s = tinted(255, mods[c]);
      if (sa < 255) s = s * sa / 255;
      rule.ink[c][a] = Uint8(s);
    }
  }
  // Checked against SDL: every coverage over every underlying value.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
  SDL_Renderer* r = dst ? SDL_CreateSoftwareRenderer(dst) : nullptr;
  if (src && r) {
    for (int y = 0; y < 256; ++y) {
      auto* s = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
      auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
      for (int x = 0; x < 256; ++x) {
        // Coverage runs along x and the underlying value down y, so one copy tests all 65,536
        // pairs.
        s[x] = (Uint32(x) << 24) | 0xFFFFFF;
        d[x] = (Uint32(y) << 24) | (Uint32(y) << 16) | (Uint32(y) << 8) | Uint32(y);
      }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, src);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
      SDL_SetTextureAlphaMod(t, tint.a);
      SDL_RenderCopy(r, t, nullptr, nullptr);
      // SDL may queue render commands; the pixels are read directly below, so the copy must have
      // run by then.
      SDL_RenderFlush(r);
      SDL_DestroyTexture(t);
      rule.exact = true;
      const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
      for (int y = 0; y < 256 && rule.exact; ++y) {
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < 256 && rule.exact; ++x) {
          Uint32 want = (Uint32(y) << 24) | (Uint32(y) << 16) | (Uint32(y) << 8) | Uint32(y);
          if (x != 0) {
            // Ink is at most a and k at most 255 - a, so no sum passes 255 or carries into the
            // next channel; blend() packs its pixels on the same bound.
            const Uint32 a = rule.alpha[x], k = (255 - a) * Uint32(y) / 255;
            want = (Uint32(rule.ink[0][x] + k) << 16) | (Uint32(rule.ink[1][x] + k) << 8) |
                   Uint32(rule.ink[2][x] + k);
            if (withAlpha) want |= (a + k) << 24;
          }
          // The fourth byte of a pixel without alpha is padding, not colour.
          rule.exact = withAlpha ? d[x] == want : (d[x] & 0xFFFFFF) == (want & 0xFFFFFF);
        }
      }
    }
  }
  // The renderer draws into dst, so it goes before the surface.
  if (r) SDL_DestroyRenderer(r);
  if (dst) SDL_FreeSurface(dst);
  if (src) SDL_FreeSurface(src);
  return rule;
}

const InkBlender::Rule& InkBlender::ruleFor(Uint32 format, SDL_Color tint) {
  const std::uint64_t key = (std::uint64_t(format) << 32) | (Uint32(tint.r) << 24) |
                            (Uint32(tint.g) << 16) | (Uint32(tint.b) << 8) | tint.a;
  auto it = rules_.find(key);
  // A map's entries stay put when others are added, so the returned reference remains valid.
  if (it == rules_.end()) it = rules_.emplace(key, derive(format, tint)).first;
  return it->second;
}

bool InkBlender::blend(SDL_Surface* target, const SDL_Rect& clip, const std::vector<Uint8>& ink,
                       int w, int h, int x, int y, SDL_Color tint) {
  if (!target || !formatKnown(target->format->format) || SDL_MUSTLOCK(target)) return false;
  const Rule& rule = ruleFor(target->format->format, tint);
  if (!rule.exact) return false;
  // Built on first use and shared by all tints, since it depends only on alpha and the underlying
  // value.
  if (keep_.empty()) {
    keep_.resize(256 * 256);
    for (int a = 0; a < 256; ++a)
      for (int d = 0; d < 256; ++d) keep_[a * 256 + d] = Uint8((255 - a) * d / 255);
  }
  SDL_Rect area{x, y, w, h}, bounds{0, 0, target->w, target->h}, inside, cut;
  // With nothing visible the work counts as done, so the caller need not turn to SDL.
  if (!SDL_IntersectRect(&area, &clip, &inside) || !SDL_IntersectRect(&inside, &bounds, &cut))
    return true;
  const bool withAlpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int row = cut.y; row < cut.y + cut.h; ++row) {
    // The cut lies within the ink's area, so both offsets are non-negative: ink placed at x = -3
    // and cut at 0 starts from its column 3.
    const Uint8* cover = ink.data() + std::size_t(row - y) * w + (cut.x - x);
    auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                         std::ptrdiff_t(row) * target->pitch) +
               cut.x;
    for (int i = 0; i < cut.w; ++i) {
      const Uint8 c = cover[i];
      if (c == 0) continue;  // SDL's rule leaves the pixel as it was
      const Uint8* k = &keep_[std::size_t(rule.alpha[c]) * 256];
      const Uint32 d = px[i];
      Uint32 out = (Uint32(rule.ink[0][c] + k[(d >> 16) & 255]) << 16) |
                   (Uint32(rule.ink[1][c] + k[(d >> 8) & 255]) << 8) |
                   Uint32(rule.ink[2][c] + k[d & 255]);
      if (withAlpha) out |= Uint32(rule.alpha[c] + k[d >> 24]) << 24;
      px[i] = out;
    }
  }
  return true;
}

}  // namespace plat::sdl
