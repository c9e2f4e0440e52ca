/*
 * Shapes are painted by distance: each shape method hands paintShape a bounding box in units and a
 * function giving the signed distance from a point to the shape's edge, negative inside.
 * paintShape samples it at the pixel centres of that box and turns it into a coverage from 0 to 1,
 * and put blends the paint over the float buffer, so later calls lie on top of earlier ones. Text
 * reaches the same put another way, with the alpha of lines rendered by SDL_ttf as coverage.
 * toSurface turns the buffer into 8-bit pixels without changing it.
 */
#include "canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/fonts.h"

namespace tools {
namespace {

// Takes the point relative to the box's centre; abs folds the four corners into one. With hw 10,
// hh 5, r 2, the point (12, 0) gives qx 4, qy -3 and the result 4 - 2 = 2 outside; the centre
// gives -3 - 2 = -5, its distance to the nearest side. r must not exceed hw or hh.
float roundBoxDistance(float x, float y, float hw, float hh, float r) {
  float qx = std::abs(x) - hw + r, qy = std::abs(y) - hh + r;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segmentDistance(Pt p, Pt a, Pt b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // Clamping t to the segment makes points past an end measure to that end, which rounds the ends
  // of lines. When a equals b, t stays 0 and no division by zero happens.
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TTF_Font* openFont(const std::string& family, int px) {
  static plat::sdl::FontLibrary fonts;
  return fonts.font(family, px);
}

}  // namespace

// px_ is declared after w_ and h_, so its size can use them. All zeros means fully transparent.
Canvas::Canvas(int widthUnits, int heightUnits, int scale)
    : k_(scale),
      w_(widthUnits * scale),
      h_(heightUnits * scale),
      px_(std::size_t(w_) * h_ * 4, 0.0f) {}

void Canvas::put(int x, int y, Paint p, float coverage) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  float a = std::clamp(p.a * coverage, 0.0f, 1.0f);
  float* d = &px_[(std::size_t(y) * w_ + x) * 4];
  // The buffer is premultiplied and the paint is not, hence p.r * a. White at alpha 0.5 on an
  // empty pixel stores 0.5 in all four channels; a second coat gives 0.75.
  d[0] = p.r * a + d[0] * (1 - a);
  d[1] = p.g * a + d[1] * (1 - a);
  d[2] = p.b * a + d[2] * (1 - a);
  d[3] = a + d[3] * (1 - a);
}

template <class D>
void Canvas::paintShape(float x0, float y0, float x1, float y1, D distance, Paint p) {
  // The box grows by a pixel because the soft edge reaches half a pixel outside the shape, then is
  // clipped to the canvas.
  int px0 = std::max(0, int(std::floor(x0 * k_)) - 1),
      py0 = std::max(0, int(std::floor(y0 * k_)) - 1);
  int px1 = std::min(w_, int(std::ceil(x1 * k_)) + 1),
      py1 = std::min(h_, int(std::ceil(y1 * k_)) + 1);
  for (int y = py0; y < py1; ++y)
    for (int x = px0; x < px1; ++x) {
      float d = distance((x + 0.5f) / k_, (y + 0.5f) / k_) * k_;  // in pixels
      // An edge through the pixel's centre gives 0.5; half a pixel inside gives 1, half a pixel
      // outside 0.
      put(x, y, p, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void Canvas::fillRoundRect(float cx, float cy, float w, float h, float r, Paint p) {
  // Keeps the corner radius valid for roundBoxDistance: a 10 by 4 box with r 5 gets r 2 and
  // becomes a capsule.
  r = std::min({r, w / 2, h / 2});
  paintShape(
      cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2,
      [=](float x, float y) { return roundBoxDistance(x - cx, y - cy, w / 2, h / 2, r); }, p);
}

void Canvas::strokeRoundRect(float cx, float cy, float w, float h, float r, float width, Paint p) {
  r = std::min({r, w / 2, h / 2});
  float g = width / 2;
  paintShape(
      cx - w / 2 - g, cy - h / 2 - g, cx + w / 2 + g, cy + h / 2 + g,
      [=](float x, float y) {
        // abs turns the outline itself into zero, so the stroke lies half inside and half outside
        // it.
        return std::abs(roundBoxDistance(x - cx, y - cy, w / 2, h / 2, r)) - g;
      },
      p);
}

void Canvas::fillCircle(float cx, float cy, float r, Paint p) {
  paintShape(
      cx - r, cy - r, cx + r, cy + r,
      [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, p);
}

void Canvas::strokeCircle(float cx, float cy, float r, float width, Paint p) {
  float o = r + width / 2;
  paintShape(
      cx - o, cy - o, cx + o, cy + o,
      [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; }, p);
}

void Canvas::strokeArc(float cx, float cy, float r, float width, float from, float to, Paint p) {
  const float rad = std::numbers::pi_v<float> / 180;
  Pt a{cx + r * std::cos(from * rad), cy + r * std::sin(from * rad)};
  Pt b{cx + r * std::cos(to * rad), cy + r * std::sin(to * rad)};
  float o = r + width;
  paintShape(
      cx - o, cy - o, cx + o, cy + o,
      [=](float x, float y) {
        // atan2 yields -180 to 180, and the loop only raises the angle, so from must be at least
        // -180 and not above to. For an arc from -50 to 50, -170 becomes 190 and falls outside the
        // sweep, where the nearer end point gives a round cap.
        float ang = std::atan2(y - cy, x - cx) / rad;
        while (ang < from) ang += 360;
        bool within = ang <= to;
        float d = within ? std::abs(std::hypot(x - cx, y - cy) - r)
                         : std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y));
        return d - width / 2;
      },
      p);
}

void Canvas::line(Pt a, Pt b, float width, Paint p) {
  float g = width / 2;
  paintShape(
      std::min(a.x, b.x) - g, std::min(a.y, b.y) - g, std::max(a.x, b.x) + g,
      std::max(a.y, b.y) + g,
      [=](float x, float y) {
        return segmentDistance({x, y}, a, b) - g;
      },
      p);
}

void Canvas::fillPolygon(const std::vector<Pt>& pts, Paint p) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto q : pts)
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  paintShape(
      x0, y0, x1, y1,
      [&](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          d = std::min(d, segmentDistance({x, y}, pts[j], pts[i]));
          // Counts edges crossed to the right of the point; an odd count means inside. The
          // one-sided y test skips horizontal edges, so the division below cannot be by zero.
          if ((pts[i].y > y) != (pts[j].y > y) &&
              x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            inside = !inside;
        }
        return inside ? -d : d;
      },
      p);
}

// Measures at one pixel per unit, so the result is the same for every canvas scale.
float Canvas::textWidth(const std::string& family, float size, const std::string& s) {
  TTF_Font* f = openFont(family, int(std::lround(size)));
  return plat::sdl::measureBlock(f, s).w;
}

float Canvas::text(const std::string& family, float size, const std::string& s, float cx, float cy,
                   Paint p, const std::string& align) {
  TTF_Font* f = openFont(family, int(std::lround(size * k_)));
  if (!f) return 0;
  auto block = plat::sdl::measureBlock(f, s);
  int left = int(std::lround(cx * k_ - block.w / 2)), top = int(std::lround(cy * k_ - block.h / 2));
  auto lines = plat::sdl::splitLines(s);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // Rendered in white because only the alpha is read; the colour comes from p.
    SDL_Surface* g = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!g) continue;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(g);
    if (!c) continue;
    // Lines are aligned within the block, which stays centred on cx: a 60-pixel line in a
    // 100-pixel block starts at 0, 40 or 20.
    int x0 = left + (align == "left"    ? 0
                     : align == "right" ? int(block.w) - c->w
                                        : (int(block.w) - c->w) / 2);
    int y0 = top + int(i) * TTF_FontLineSkip(f);
    for (int y = 0; y < c->h; ++y) {
      auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
      for (int x = 0; x < c->w; ++x) put(x0 + x, y0 + y, p, float(row[x] >> 24) / 255.0f);
    }
    SDL_FreeSurface(c);
  }
  return block.w / k_;
}

// The caller must free the surface. Only the matte's colour is used, not its alpha.
SDL_Surface* Canvas::toSurface(Paint matte) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  auto byte = [](float v) { return Uint32(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
  for (int y = 0; y < h_; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w_; ++x) {
      const float* d = &px_[(std::size_t(y) * w_ + x) * 4];
      Uint32 a = byte(d[3]);
      float r = matte.r, g = matte.g, b = matte.b;
      // Undoes the premultiplication. Testing the rounded alpha also keeps the division away from
      // zero.
      if (a > 0) r = d[0] / d[3], g = d[1] / d[3], b = d[2] / d[3];
      row[x] = (a << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
  }
  return s;
}

}  // namespace tools
