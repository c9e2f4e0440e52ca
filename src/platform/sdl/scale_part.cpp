#include "platform/sdl/scale_part.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace plat::sdl {
namespace {

constexpr int kBits = 7;  // weights 0..128
constexpr int kOne = 1 << kBits;

// Where the scaled pixel i of n lands among the source's m: the two source
// pixels it mixes and the weight of the second. Fixed point 16.16, the first
// pixel's centre at half a step, as SDL's stretcher places it; pixels that
// fall before the first source centre or after the last hold the edge.
struct Sample {
  int at0, at1, weight;
};

Sample sampleOf(int i, int m, int n) {
  const std::int32_t step = std::int32_t((std::uint32_t(m) << 16) / std::uint32_t(n));
  // The centre of the first pixel, rounded as SDL rounds it.
  const std::int64_t half = ((std::int64_t(step) * 0x8000) + 0x8000) >> 16;
  const std::int32_t first = std::int32_t(half) - 0x8000;
  const std::int32_t fp = first + std::int32_t(i) * step;
  Sample s;
  if (fp < 0) {
    s = {0, 0, 0};
  } else if (int(std::uint32_t(fp) >> 16) > m - 2) {
    s = {m - 1, m - 1, 0};
  } else {
    int at = int(std::uint32_t(fp) >> 16);
    s = {at, at + 1, int((std::uint32_t(fp) >> (16 - kBits)) & (kOne - 1))};
  }
  return s;
}

// a over b (the left column) and c over d (the right), mixed down by wv,
// then across by wh, and rounded down once at the end, channel by channel.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                         std::uint32_t wv, std::uint32_t wh) {
  const std::uint32_t v = kOne - wv, h = kOne - wh;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    std::uint32_t cc = (c >> shift) & 0xFF, cd = (d >> shift) & 0xFF;
    std::uint32_t l = ca * v + cb * wv, r = cc * v + cd * wv;
    out |= (((l * h + r * wh) >> (2 * kBits)) & 0xFF) << shift;
  }
  return out;
}

const std::uint32_t* row(SDL_Surface* s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                std::ptrdiff_t(y) * s->pitch);
}

}  // namespace

bool scalePart(SDL_Surface* src, int dstW, int dstH, const SDL_Rect& part, SDL_Surface* out) {
  if (!src || !out || src->w < 1 || src->h < 1 || dstW < 1 || dstH < 1) return false;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      out->format->format != SDL_PIXELFORMAT_ARGB8888)
    return false;
  if (part.x < 0 || part.y < 0 || part.w < 1 || part.h < 1 || part.x + part.w > dstW ||
      part.y + part.h > dstH || out->w != part.w || out->h != part.h)
    return false;
  if (SDL_LockSurface(src) != 0) return false;
  if (SDL_LockSurface(out) != 0) {
    SDL_UnlockSurface(src);
    return false;
  }
  const bool same = src->w == dstW && src->h == dstH;
  std::vector<Sample> across;
  if (!same) {
    across.reserve(std::size_t(part.w));
    for (int x = 0; x < part.w; ++x) across.push_back(sampleOf(part.x + x, src->w, dstW));
  }
  for (int y = 0; y < part.h; ++y) {
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) +
                                                std::ptrdiff_t(y) * out->pitch);
    if (same) {
      std::memcpy(to, row(src, part.y + y) + part.x, std::size_t(part.w) * 4);
      continue;
    }
    const Sample down = sampleOf(part.y + y, src->h, dstH);
    const std::uint32_t* r0 = row(src, down.at0);
    const std::uint32_t* r1 = row(src, down.at1);
    const auto wv = std::uint32_t(down.weight);
    for (int x = 0; x < part.w; ++x) {
      const Sample& a = across[std::size_t(x)];
      to[x] = mix(r0[a.at0], r1[a.at0], r0[a.at1], r1[a.at1], wv, std::uint32_t(a.weight));
    }
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(src);
  return true;
}

}  // namespace plat::sdl
