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

const Uint8* row(SDL_Surface* s, int y) {
  return static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
}

// Source pixels as ARGB8888 values: JPEGs load as RGB24, and reading them so
// spares a converted copy of the whole picture.
std::uint32_t argbAt(const Uint8* r, int x) {
  std::uint32_t v;
  std::memcpy(&v, r + std::ptrdiff_t(x) * 4, 4);
  return v;
}
std::uint32_t rgb24At(const Uint8* r, int x) {
  const Uint8* p = r + std::ptrdiff_t(x) * 3;
  return 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

template <std::uint32_t (*at)(const Uint8*, int)>
void scaleRows(SDL_Surface* src, int dstW, int dstH, const SDL_Rect& part, SDL_Surface* out) {
  std::vector<Sample> across;
  across.reserve(std::size_t(part.w));
  for (int x = 0; x < part.w; ++x) across.push_back(sampleOf(part.x + x, src->w, dstW));
  for (int y = 0; y < part.h; ++y) {
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) +
                                                std::ptrdiff_t(y) * out->pitch);
    const Sample down = sampleOf(part.y + y, src->h, dstH);
    const Uint8* r0 = row(src, down.at0);
    const Uint8* r1 = row(src, down.at1);
    const auto wv = std::uint32_t(down.weight);
    for (int x = 0; x < part.w; ++x) {
      const Sample& a = across[std::size_t(x)];
      to[x] = mix(at(r0, a.at0), at(r1, a.at0), at(r0, a.at1), at(r1, a.at1), wv,
                  std::uint32_t(a.weight));
    }
  }
}

}  // namespace

bool scalePart(SDL_Surface* src, int dstW, int dstH, const SDL_Rect& part, SDL_Surface* out) {
  if (!src || !out || src->w < 1 || src->h < 1 || dstW < 1 || dstH < 1) return false;
  const Uint32 from = src->format->format;
  if ((from != SDL_PIXELFORMAT_ARGB8888 && from != SDL_PIXELFORMAT_RGB24) ||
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
  // At the same size every sample falls on a source pixel with weight 0:
  // the scale is a plain cut, by the same code.
  if (from == SDL_PIXELFORMAT_RGB24)
    scaleRows<rgb24At>(src, dstW, dstH, part, out);
  else
    scaleRows<argbAt>(src, dstW, dstH, part, out);
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(src);
  return true;
}

}  // namespace plat::sdl
