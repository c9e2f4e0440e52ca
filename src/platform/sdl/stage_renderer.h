// Draws the display list with an SDL renderer: the window's software
// renderer on its framebuffer, or one on a plain surface for PNGs. Texts are
// rendered white at pixel size and tinted; images are scaled once to their
// pixel size from the best variant. Both stay cached, so a redraw is only
// 1:1 copies and a few triangles.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/platform.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/ink_blend.h"
#include "platform/sdl/view.h"

namespace plat::sdl {

// The file drawn for an image at a scale: the variant with the largest
// threshold not above the scale ("von@2x.png"), else the file itself.
std::string imageVariant(const std::string& file, const std::vector<ImageSuffix>& suffixes,
                         float scale);

class StageRenderer {
 public:
  // target: the surface the renderer draws into, when it is a software one
  // on a surface (texts are then blended straight into it); may be null.
  StageRenderer(SDL_Renderer* renderer, std::string assetDir, std::vector<ImageSuffix> suffixes,
                SDL_Surface* target = nullptr);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  SDL_Renderer* sdl() const { return r_; }
  const View& view() const { return view_; }
  // A new scale drops the cached pictures.
  void setView(const View& v);

  // Paints the clip black, then every shown object that reaches into it, in
  // draw order. Text fields are left to their overlay.
  void draw(const Display& display, const SDL_Rect& clip);
  void drawObject(const DisplayObject& o);

  // Texts for overlays, centred on a content point.
  void drawText(const std::string& font, float size, const std::string& text,
                const std::string& align, Color color, float cx, float cy, float rotation = 0);
  // The pixels the picture drawText makes of a text takes, centred on a
  // content point as drawText places it. Fonts do not scale evenly from one
  // size to another, so over a long text its width strays from the content
  // measure times the scale. Measured afresh, nothing kept.
  SDL_Rect textPlacement(const std::string& font, float size, const std::string& text, float cx,
                         float cy);
  // Where a picture of w x h pixels centred on a pixel point lands.
  static SDL_Rect placed(int w, int h, float cx, float cy);

  // The pixels an object may paint, rotation and stroke included.
  SDL_Rect pixelExtent(const DisplayObject& o) const;

  // The kept text pictures hold at most this much when a draw ends. A text
  // typed into a field is new with every key and a long one is a picture of
  // megabytes, so a count of texts alone bounds nothing.
  static constexpr std::size_t kMostTextBytes = 4 << 20;
  // What the kept text pictures hold: their textures, ink and keys.
  std::size_t textCacheBytes() const { return textBytes_; }

 private:
  struct Picture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;        // the whole picture, in pixels
    SDL_Rect part{};         // what of it the texture holds (texts: all of it)
    bool opaque = false;     // copied, not blended: covers whatever lies beneath
    std::vector<Uint8> ink;  // texts: the coverage of the part, row by row
    std::uint64_t used = 0;
    std::size_t bytes = 0;  // texts: what it holds, for the cache's bound
  };
  // font, px, align, text, whole (not cut to the ink)
  using TextKey = std::tuple<std::string, int, std::string, std::string, bool>;
  using TextCache = std::map<TextKey, Picture>;

  void drawBox(const DisplayObject& o, float radius);
  void drawLine(const DisplayObject& o);
  void drawImage(const DisplayObject& o);
  void keepInk(SDL_Surface* block, Picture& pic);
  // The picture of an image and where it lands, in pixels; null when none shows.
  const Picture* imageFor(const DisplayObject& o, SDL_Rect* where);
  bool coversOpaquely(const DisplayObject& o, const SDL_Rect& clip);
  void drawPicture(const Picture& p, float cx, float cy, float rotation, Color tint);
  const Picture* textPicture(const std::string& font, int px, const std::string& align,
                             const std::string& text, bool whole);
  const Picture* imagePicture(const std::string& file, int pw, int ph, const SDL_Rect& part,
                              bool tinted);
  // The font size in pixels for one in content units, drawn or measured.
  int pixelSize(float size) const { return int(std::lround(size * view_.scale)); }
  void drawShape(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>* inner,
                 Color c, bool keep);
  void fillPolygon(const std::vector<SDL_FPoint>& pts, Color c, SDL_Renderer* to);
  void fillRing(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner, Color c,
                SDL_Renderer* to);
  void clearCaches();
  void trimTextCache();
  void forgetText(TextCache::iterator it);

  SDL_Renderer* r_;
  SDL_Surface* target_;
  InkBlender blender_;
  std::string assetDir_;
  std::vector<ImageSuffix> suffixes_;
  View view_;
  FontLibrary& fonts_ = FontLibrary::shared();
  TextCache texts_;
  std::size_t textBytes_ = 0;
  std::map<std::tuple<std::string, int, int, bool>, Picture> images_;
  // Upright boxes filled once: keyed by their shape in their own pixels and colour.
  static constexpr std::int64_t kMostShapePixels = 96 * 1024;
  std::unordered_map<std::string, Picture> shapes_;
  std::string shapeKey_;  // the key of the shape being drawn, kept for its buffer
  std::uint64_t frame_ = 0;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace plat::sdl
