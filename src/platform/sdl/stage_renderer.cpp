#include "platform/sdl/stage_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/scale_part.h"

namespace plat::sdl {
namespace {

constexpr std::size_t kTextCacheLimit = 600;
constexpr std::size_t kShapeCacheLimit = 64;

Uint8 channel(float v) { return Uint8(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool hasFile(const std::string& path) {
  SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
  if (!f) return false;
  SDL_RWclose(f);
  return true;
}

// The outline of a rectangle of half sizes hw, hh with corner radius r,
// around (0, 0), clockwise on screen; seg steps per corner (0: sharp).
void boxOutline(float hw, float hh, float r, int seg, std::vector<SDL_FPoint>& out) {
  out.clear();
  const float cx[4] = {hw - r, -(hw - r), -(hw - r), hw - r};
  const float cy[4] = {hh - r, hh - r, -(hh - r), -(hh - r)};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= seg; ++i) {
      float a = (float(c) + (seg ? float(i) / float(seg) : 0.5f)) * std::numbers::pi_v<float> / 2;
      out.push_back({cx[c] + r * std::cos(a), cy[c] + r * std::sin(a)});
    }
  }
}

// Turns points about (0, 0) by degrees (clockwise on screen) and moves them.
void place(std::vector<SDL_FPoint>& pts, float degrees, float cx, float cy) {
  float a = degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
  for (auto& p : pts) p = {cx + p.x * c - p.y * s, cy + p.x * s + p.y * c};
}

// Every pixel of an ARGB8888 surface fully opaque.
bool opaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(s) != 0) return false;
  bool all = true;
  for (int y = 0; y < s->h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w && all; ++x) all = (row[x] >> 24) == 255;
  }
  SDL_UnlockSurface(s);
  return all;
}

}  // namespace

// The coverage of a text's ink, for blending it without SDL's generic path.
void StageRenderer::keepInk(SDL_Surface* block, Picture& pic) {
  if (!target_ || SDL_LockSurface(block) != 0) return;
  pic.ink.resize(std::size_t(pic.part.w) * pic.part.h);
  for (int y = 0; y < pic.part.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(block->pixels) + std::ptrdiff_t(pic.part.y + y) * block->pitch);
    for (int x = 0; x < pic.part.w; ++x)
      pic.ink[std::size_t(y) * pic.part.w + x] = Uint8(row[pic.part.x + x] >> 24);
  }
  SDL_UnlockSurface(block);
}

namespace {

// The smallest box holding every pixel of an ARGB8888 surface that is not
// fully see-through; empty when there is none.
SDL_Rect inkBox(SDL_Surface* s) {
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  if (SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  SDL_UnlockSurface(s);
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

std::string imageVariant(const std::string& file, const std::vector<ImageSuffix>& suffixes,
                         float scale) {
  const ImageSuffix* best = nullptr;
  for (const auto& s : suffixes)
    if (scale >= s.fromScale && (!best || s.fromScale > best->fromScale)) best = &s;
  if (!best) return file;
  std::size_t dot = file.rfind('.');
  if (dot == std::string::npos) return file + best->suffix;
  return file.substr(0, dot) + best->suffix + file.substr(dot);
}

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::string assetDir,
                             std::vector<ImageSuffix> suffixes, SDL_Surface* target)
    : r_(renderer),
      target_(target),
      assetDir_(std::move(assetDir)),
      suffixes_(std::move(suffixes)) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

StageRenderer::~StageRenderer() { clearCaches(); }

void StageRenderer::clearCaches() {
  for (auto& [k, p] : texts_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  for (auto& [k, p] : images_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  for (auto& [k, p] : shapes_)
    if (p.tex) SDL_DestroyTexture(p.tex);
  texts_.clear();
  textBytes_ = 0;
  images_.clear();
  shapes_.clear();
}

void StageRenderer::setView(const View& v) {
  if (v.scale != view_.scale) clearCaches();
  view_ = v;
}

void StageRenderer::draw(const Display& display, const SDL_Rect& clip) {
  ++frame_;
  SDL_RenderSetClipRect(r_, &clip);
  std::vector<const DisplayObject*> shown;
  for (const DisplayObject* o : display.drawOrder()) {
    if (o->kind() == Kind::Group || o->kind() == Kind::TextField) continue;
    SDL_Rect extent = pixelExtent(*o);
    if (SDL_HasIntersection(&extent, &clip)) shown.push_back(o);
  }
  // Under an opaque backdrop that fills the clip, black would only be copied over.
  if (shown.empty() || !coversOpaquely(*shown.front(), clip)) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderFillRect(r_, &clip);
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (const DisplayObject* o : shown) drawObject(*o);
  trimTextCache();
}

bool StageRenderer::coversOpaquely(const DisplayObject& o, const SDL_Rect& clip) {
  if (o.kind() != Kind::Image || o.rotation() != 0) return false;
  SDL_Rect at;
  const Picture* p = imageFor(o, &at);
  SDL_Rect both;
  return p && p->opaque && SDL_IntersectRect(&at, &clip, &both) && SDL_RectEquals(&both, &clip);
}

SDL_Rect StageRenderer::pixelExtent(const DisplayObject& o) const {
  Rect b = o.bounds();
  if (o.kind() == Kind::Line) {
    b = {std::min(o.x1(), o.x2()), std::min(o.y1(), o.y2()), std::abs(o.x2() - o.x1()),
         std::abs(o.y2() - o.y1())};
  }
  float grow = std::max(o.strokeWidth(), 1.0f);
  if (o.rotation() != 0 && o.kind() != Kind::Line) {
    // Any turn stays inside the circle through the corners.
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2, rad = std::hypot(b.w, b.h) / 2;
    b = {cx - rad, cy - rad, 2 * rad, 2 * rad};
  }
  b = {b.x - grow, b.y - grow, b.w + 2 * grow, b.h + 2 * grow};
  return view_.pixelsCovering(b, 2);
}

void StageRenderer::drawObject(const DisplayObject& o) {
  switch (o.kind()) {
    case Kind::Rect:
      drawBox(o, 0);
      break;
    case Kind::RoundedRect:
      drawBox(o, o.cornerRadius());
      break;
    case Kind::Line:
      drawLine(o);
      break;
    case Kind::Text:
      drawText(o.font(), o.fontSize(), o.text(), o.align(), o.fill(), o.x(), o.y(), o.rotation());
      break;
    case Kind::Image:
      drawImage(o);
      break;
    case Kind::Group:
    case Kind::TextField:
      break;
  }
}

void StageRenderer::drawBox(const DisplayObject& o, float radius) {
  const float s = view_.scale;
  float cx = view_.px(o.x()), cy = view_.py(o.y());
  float hw = o.width() * s / 2, hh = o.height() * s / 2;
  float stroke = o.strokeWidth() > 0 ? std::max(1.0f, std::round(o.strokeWidth() * s)) : 0;
  bool upright = std::fmod(o.rotation(), 360.0f) == 0;
  if (upright) {
    // Whole-pixel edges keep thin strokes crisp.
    float l = std::round(cx - hw), r = std::round(cx + hw);
    float t = std::round(cy - hh), b = std::round(cy + hh);
    cx = (l + r) / 2, cy = (t + b) / 2, hw = (r - l) / 2, hh = (b - t) / 2;
  }
  float rad = std::clamp(radius * s, 0.0f, std::min(hw, hh));
  float outer = std::floor(stroke / 2), inner = stroke - outer;
  int seg = rad <= 0 ? 0 : std::clamp(int((rad + outer) / 1.5f) + 2, 3, 16);
  std::vector<SDL_FPoint> path, in;
  const bool keep = o.rotation() == 0;
  if (o.fill().a > 0 && hw > 0 && hh > 0) {
    boxOutline(hw, hh, rad, seg, path);
    place(path, o.rotation(), cx, cy);
    drawShape(path, nullptr, o.fill(), keep);
  }
  if (stroke > 0 && o.stroke().a > 0) {
    boxOutline(hw + outer, hh + outer, rad > 0 ? rad + outer : 0, seg, path);
    float ihw = std::max(hw - inner, 0.0f), ihh = std::max(hh - inner, 0.0f);
    boxOutline(ihw, ihh, std::clamp(rad - inner, 0.0f, std::min(ihw, ihh)), seg, in);
    place(path, o.rotation(), cx, cy);
    place(in, o.rotation(), cx, cy);
    drawShape(path, &in, o.stroke(), keep);
  }
}

// The software renderer fills each triangle of a shape through a surface of
// its own, blended onto the target: some 2 us a triangle, and a rounded box
// has a hundred. The triangles never overlap, so the shape's pixels, filled
// once into a picture and blended in one copy, are the same pixels. Kept for
// upright shapes of modest size (a turned mark's box is mostly empty).
void StageRenderer::drawShape(const std::vector<SDL_FPoint>& outer,
                              const std::vector<SDL_FPoint>* inner, Color c, bool keep) {
  float x0 = outer[0].x, y0 = outer[0].y, x1 = x0, y1 = y0;
  for (auto p : outer)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  const int bx = int(std::floor(x0)) - 1, by = int(std::floor(y0)) - 1;
  const int bw = int(std::ceil(x1)) + 1 - bx, bh = int(std::ceil(y1)) + 1 - by;
  if (!keep || std::int64_t(bw) * bh > kMostShapePixels) {
    if (inner)
      fillRing(outer, *inner, c, r_);
    else
      fillPolygon(outer, c, r_);
    return;
  }
  // The shape in the picture's own pixels: whole-pixel moves are exact.
  const SDL_FPoint shift{float(bx), float(by)};
  shapeKey_.clear();
  auto add = [&](const void* bytes, std::size_t n) {
    shapeKey_.append(static_cast<const char*>(bytes), n);
  };
  auto addPoints = [&](const std::vector<SDL_FPoint>& pts) {
    for (SDL_FPoint p : pts) {
      p.x -= shift.x, p.y -= shift.y;
      add(&p, sizeof p);
    }
  };
  const SDL_Color col = toSdl(c);
  add(&col, sizeof col);
  add(&bw, sizeof bw);
  add(&bh, sizeof bh);
  const std::size_t n = outer.size();
  add(&n, sizeof n);
  addPoints(outer);
  if (inner) addPoints(*inner);
  auto it = shapes_.find(shapeKey_);
  if (it == shapes_.end()) {
    Picture pic;
    pic.w = bw, pic.h = bh, pic.part = {0, 0, bw, bh};
    auto moved = [&](std::vector<SDL_FPoint> pts) {
      for (auto& p : pts) p.x -= shift.x, p.y -= shift.y;
      return pts;
    };
    const std::vector<SDL_FPoint> o = moved(outer);
    const std::vector<SDL_FPoint> i = inner ? moved(*inner) : std::vector<SDL_FPoint>{};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (painter) {
      // Written, not blended: the picture holds the colour where the shape is.
      SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
      if (inner)
        fillRing(o, i, c, painter);
      else
        fillPolygon(o, c, painter);
      SDL_RenderFlush(painter);
      SDL_DestroyRenderer(painter);
      pic.tex = SDL_CreateTextureFromSurface(r_, surface);
      if (pic.tex) SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
    }
    if (surface) SDL_FreeSurface(surface);
    it = shapes_.emplace(shapeKey_, pic).first;
  }
  it->second.used = frame_;
  if (!it->second.tex) return;
  const SDL_Rect at{bx, by, bw, bh};
  SDL_RenderCopy(r_, it->second.tex, nullptr, &at);
}

void StageRenderer::drawLine(const DisplayObject& o) {
  if (o.stroke().a <= 0) return;
  float x1 = view_.px(o.x1()), y1 = view_.py(o.y1()), x2 = view_.px(o.x2()), y2 = view_.py(o.y2());
  float width = std::max(1.0f, std::round(std::max(o.strokeWidth(), 1.0f) * view_.scale));
  float len = std::hypot(x2 - x1, y2 - y1);
  if (len <= 0) return;
  // Square ends, so the frame's corners close.
  float ux = (x2 - x1) / len * width / 2, uy = (y2 - y1) / len * width / 2;
  std::vector<SDL_FPoint> quad;
  if (x1 == x2 || y1 == y2) {
    float l = std::round(std::min(x1, x2) - std::abs(ux) - std::abs(uy));
    float t = std::round(std::min(y1, y2) - std::abs(uy) - std::abs(ux));
    float r = x1 == x2 ? l + width : std::round(std::max(x1, x2) + std::abs(ux));
    float b = y1 == y2 ? t + width : std::round(std::max(y1, y2) + std::abs(uy));
    if (o.stroke().a >= 1) {
      // An opaque colour over whole pixels: blending it only copies it.
      SDL_Color col = toSdl(o.stroke());
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
      const SDL_Rect px{int(l), int(t), int(r - l), int(b - t)};
      SDL_RenderFillRect(r_, &px);
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      return;
    }
    quad = {{l, t}, {r, t}, {r, b}, {l, b}};
  } else {
    quad = {{x1 - ux - uy, y1 - uy + ux},
            {x2 + ux - uy, y2 + uy + ux},
            {x2 + ux + uy, y2 + uy - ux},
            {x1 - ux + uy, y1 - uy - ux}};
  }
  fillPolygon(quad, o.stroke(), r_);
}

void StageRenderer::fillPolygon(const std::vector<SDL_FPoint>& pts, Color c, SDL_Renderer* to) {
  if (pts.size() < 3) return;
  SDL_Color col = toSdl(c);
  SDL_FPoint mid{0, 0};
  for (auto p : pts) mid.x += p.x, mid.y += p.y;
  mid.x /= float(pts.size()), mid.y /= float(pts.size());
  verts_.clear();
  indices_.clear();
  verts_.push_back({mid, col, {0, 0}});
  for (auto p : pts) verts_.push_back({p, col, {0, 0}});
  int n = int(pts.size());
  for (int i = 0; i < n; ++i) {
    indices_.push_back(0);
    indices_.push_back(1 + i);
    indices_.push_back(1 + (i + 1) % n);
  }
  SDL_RenderGeometry(to, nullptr, verts_.data(), int(verts_.size()), indices_.data(),
                     int(indices_.size()));
}

void StageRenderer::fillRing(const std::vector<SDL_FPoint>& outer,
                             const std::vector<SDL_FPoint>& inner, Color c, SDL_Renderer* to) {
  if (outer.size() != inner.size() || outer.size() < 3) return;
  SDL_Color col = toSdl(c);
  verts_.clear();
  indices_.clear();
  int n = int(outer.size());
  for (int i = 0; i < n; ++i) {
    verts_.push_back({outer[i], col, {0, 0}});
    verts_.push_back({inner[i], col, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % n), i1 = o1 + 1;
    indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
  }
  SDL_RenderGeometry(to, nullptr, verts_.data(), int(verts_.size()), indices_.data(),
                     int(indices_.size()));
}

SDL_Rect StageRenderer::placed(int w, int h, float cx, float cy) {
  return {int(std::lround(cx - float(w) / 2)), int(std::lround(cy - float(h) / 2)), w, h};
}

void StageRenderer::drawPicture(const Picture& p, float cx, float cy, float rotation, Color tint) {
  const SDL_Rect dst = placed(p.w, p.h, cx, cy);
  SDL_SetTextureColorMod(p.tex, channel(tint.r), channel(tint.g), channel(tint.b));
  SDL_SetTextureAlphaMod(p.tex, channel(tint.a));
  if (rotation != 0) {
    SDL_RenderCopyEx(r_, p.tex, nullptr, &dst, rotation, nullptr, SDL_FLIP_NONE);
  } else if (p.part.w == p.w && p.part.h == p.h) {
    SDL_RenderCopy(r_, p.tex, nullptr, &dst);
  } else {
    // The texture holds only part of the picture; the rest lies off the drawable.
    const SDL_Rect from{0, 0, p.part.w, p.part.h};
    const SDL_Rect to{dst.x + p.part.x, dst.y + p.part.y, p.part.w, p.part.h};
    SDL_RenderCopy(r_, p.tex, &from, &to);
  }
}

void StageRenderer::drawText(const std::string& font, float size, const std::string& text,
                             const std::string& align, Color color, float cx, float cy,
                             float rotation) {
  if (color.a <= 0) return;
  int px = pixelSize(size);
  const Picture* p = textPicture(font, px, align, text, rotation != 0);
  if (!p) return;
  bool blended = false;
  if (target_ && rotation == 0 && !p->ink.empty()) {
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(r_)) SDL_RenderGetClipRect(r_, &clip);
    const SDL_Rect at = placed(p->w, p->h, view_.px(cx), view_.py(cy));
    SDL_RenderFlush(r_);  // what went before lies beneath
    blended = blender_.blend(target_, clip, p->ink, p->part.w, p->part.h, at.x + p->part.x,
                             at.y + p->part.y, toSdl(color));
  }
  if (!blended) drawPicture(*p, view_.px(cx), view_.py(cy), rotation, color);
  // A text larger than the drawable never shows whole, and the one the game
  // has is a long name typed into a field, new with every key: not kept.
  if (p->w > view_.pixelW || p->h > view_.pixelH)
    forgetText(texts_.find(TextKey{font, px, align, text, rotation != 0}));
}

SDL_Rect StageRenderer::textPlacement(const std::string& font, float size, const std::string& text,
                                      float cx, float cy) {
  const TextMeasurer::Size s = measureBlock(fonts_.font(font, pixelSize(size)), text);
  return placed(int(s.w), int(s.h), view_.px(cx), view_.py(cy));
}

const StageRenderer::Picture* StageRenderer::textPicture(const std::string& font, int px,
                                                         const std::string& align,
                                                         const std::string& text, bool whole) {
  TextKey key{font, px, align, text, whole};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  Picture& pic = texts_[key];
  pic.used = frame_;
  // The key holds the text once more, kept even when no picture comes of it.
  pic.bytes = text.size();
  textBytes_ += pic.bytes;
  TTF_Font* f = fonts_.font(font, px);
  TextMeasurer::Size size = measureBlock(f, text);
  if (!f || size.w < 1) return nullptr;
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, int(size.w), int(size.h), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  // Transparent white, so tinting never pulls dark fringes in.
  SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
  auto lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* line = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) continue;
    int x = align == "left" ? 0 : align == "right" ? block->w - line->w : (block->w - line->w) / 2;
    SDL_Rect dst{x, int(i) * TTF_FontLineSkip(f), line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(line, nullptr, block, &dst);
    SDL_FreeSurface(line);
  }
  pic.w = block->w;
  pic.h = block->h;
  // A see-through pixel blends to what lies beneath: the texture keeps only
  // the box round the ink. A turned text keeps all of it, as it turns about
  // the block's middle.
  pic.part = whole ? SDL_Rect{0, 0, pic.w, pic.h} : inkBox(block);
  if (pic.part.w <= 0 || pic.part.h <= 0) {
    SDL_FreeSurface(block);
    return nullptr;
  }
  keepInk(block, pic);
  if (pic.part.w == pic.w && pic.part.h == pic.h) {
    pic.tex = SDL_CreateTextureFromSurface(r_, block);
  } else {
    SDL_Surface* ink =
        SDL_CreateRGBSurfaceWithFormat(0, pic.part.w, pic.part.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (ink) {
      SDL_SetSurfaceBlendMode(block, SDL_BLENDMODE_NONE);
      SDL_Rect from = pic.part;
      SDL_BlitSurface(block, &from, ink, nullptr);
      pic.tex = SDL_CreateTextureFromSurface(r_, ink);
      SDL_FreeSurface(ink);
    }
  }
  SDL_FreeSurface(block);
  if (pic.tex) SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
  const std::size_t held =
      (pic.tex ? std::size_t(pic.part.w) * pic.part.h * 4 : 0) + pic.ink.size();
  pic.bytes += held;
  textBytes_ += held;
  return pic.tex ? &pic : nullptr;
}

namespace {

// Drops the pictures for which drop holds; gives back what they held.
template <class Cache, class Pred>
std::size_t dropPictures(Cache& cache, Pred drop) {
  std::size_t freed = 0;
  std::erase_if(cache, [&](auto& entry) {
    if (!drop(entry.second)) return false;
    if (entry.second.tex) SDL_DestroyTexture(entry.second.tex);
    freed += entry.second.bytes;
    return true;
  });
  return freed;
}

}  // namespace

void StageRenderer::trimTextCache() {
  const auto unused = [this](const Picture& p) { return p.used + 2 < frame_; };
  // Marks come and go with each puzzle: past a few dozen shapes, keep only
  // those the latest frames drew.
  if (shapes_.size() > kShapeCacheLimit) dropPictures(shapes_, unused);
  // A running clock makes a new string every few frames.
  if (texts_.size() > kTextCacheLimit) textBytes_ -= dropPictures(texts_, unused);
  if (textBytes_ <= kMostTextBytes) return;
  // Over the bound: the least lately drawn go first, this draw's own last.
  std::vector<TextCache::iterator> order;
  for (auto it = texts_.begin(); it != texts_.end(); ++it) order.push_back(it);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a->second.used < b->second.used; });
  for (auto it : order) {
    if (textBytes_ <= kMostTextBytes) break;
    forgetText(it);
  }
}

void StageRenderer::forgetText(TextCache::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  textBytes_ -= it->second.bytes;
  texts_.erase(it);
}

void StageRenderer::drawImage(const DisplayObject& o) {
  SDL_Rect at;
  if (const Picture* p = imageFor(o, &at))
    drawPicture(*p, view_.px(o.x()), view_.py(o.y()), o.rotation(), o.fill());
}

const StageRenderer::Picture* StageRenderer::imageFor(const DisplayObject& o, SDL_Rect* where) {
  int pw = int(std::lround(o.width() * view_.scale)),
      ph = int(std::lround(o.height() * view_.scale));
  if (pw <= 0 || ph <= 0) return nullptr;
  const float cx = view_.px(o.x()), cy = view_.py(o.y());
  const SDL_Rect at = placed(pw, ph, cx, cy);
  *where = at;
  // Only the part inside the drawable is ever seen: the backdrops reach far
  // past it, and a picture of all of them would be several megabytes.
  SDL_Rect part{0, 0, pw, ph};
  if (o.rotation() == 0) {
    const SDL_Rect drawable{0, 0, view_.pixelW, view_.pixelH};
    if (!SDL_IntersectRect(&at, &drawable, &part)) return nullptr;
    part.x -= at.x, part.y -= at.y;
  }
  // Only an untinted picture may go without its alpha channel.
  const bool tinted = !(o.fill() == Color{1, 1, 1, 1});
  return imagePicture(o.file(), pw, ph, part, tinted);
}

const StageRenderer::Picture* StageRenderer::imagePicture(const std::string& file, int pw, int ph,
                                                          const SDL_Rect& part, bool tinted) {
  auto key = std::make_tuple(file, pw, ph, tinted);
  auto it = images_.find(key);
  if (it != images_.end()) {
    const SDL_Rect& held = it->second.part;
    SDL_Rect both;
    // A moved picture may need a part it does not hold: make it again.
    if (SDL_IntersectRect(&held, &part, &both) && SDL_RectEquals(&both, &part))
      return it->second.tex ? &it->second : nullptr;
    if (it->second.tex) SDL_DestroyTexture(it->second.tex);
    images_.erase(it);
  }
  Picture& pic = images_[key];
  pic.w = pw;
  pic.h = ph;
  pic.part = part;
  std::string dir = assetDir_.empty() ? "" : assetDir_ + "/";
  std::string path = dir + imageVariant(file, suffixes_, view_.scale);
  if (!hasFile(path)) path = dir + file;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  // A JPEG (RGB24) is scaled as it loaded: a converted copy of it would
  // stand beside it for a moment.
  SDL_Surface* src = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGB24) {
    src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!src) return nullptr;
  }
  // Only the part is scaled, straight from the source (once here, so every
  // frame copies it 1:1): a backdrop scaled whole would hold several
  // megabytes for a moment, most of it off the drawable.
  SDL_Surface* held =
      SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
  const bool scaled = held && scalePart(src, pw, ph, part, held);
  SDL_FreeSurface(src);
  if (!scaled) {
    SDL_FreeSurface(held);
    return nullptr;
  }
  // Blending an opaque pixel only copies it: a plain copy in the target's own
  // format gives the same pixels without the per-pixel work. The same bytes
  // read as RGB888 are that copy.
  const bool plain = !tinted && opaque(held);
  SDL_Surface* shown = held;
  if (plain) {
    shown = SDL_CreateRGBSurfaceWithFormatFrom(held->pixels, held->w, held->h, 32, held->pitch,
                                               SDL_PIXELFORMAT_RGB888);
    if (!shown) shown = held;
  }
  pic.tex = SDL_CreateTextureFromSurface(r_, shown);
  if (shown != held) SDL_FreeSurface(shown);
  SDL_FreeSurface(held);
  if (pic.tex) SDL_SetTextureBlendMode(pic.tex, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  pic.opaque = plain;
  return pic.tex ? &pic : nullptr;
}

}  // namespace plat::sdl
