// A small anti-aliased painter for the game's pictures. Every shape is given
// in the picture's own units and painted at a whole scale (1, 2 or 4), so the
// "@2x" and "@4x" variants are the same drawing, sharper. Pure arithmetic:
// the same input gives the same bytes.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace tools {

struct Paint {
  float r = 0, g = 0, b = 0, a = 1;
};

struct Pt {
  float x, y;
};

class Canvas {
 public:
  Canvas(int widthUnits, int heightUnits, int scale);

  int pixelWidth() const { return w_; }
  int pixelHeight() const { return h_; }
  int scale() const { return k_; }

  // Per pixel, from the centre of each pixel in units.
  template <class F>
  void shade(F colourAt) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) put(x, y, colourAt((x + 0.5f) / k_, (y + 0.5f) / k_), 1);
  }

  void fillRoundRect(float cx, float cy, float w, float h, float r, Paint p);
  void strokeRoundRect(float cx, float cy, float w, float h, float r, float width, Paint p);
  void fillCircle(float cx, float cy, float r, Paint p);
  void strokeCircle(float cx, float cy, float r, float width, Paint p);
  // An arc of a circle between two angles in degrees (0 = +x, clockwise).
  void strokeArc(float cx, float cy, float r, float width, float from, float to, Paint p);
  void line(Pt a, Pt b, float width, Paint p);  // round ends
  void fillPolygon(const std::vector<Pt>& pts, Paint p);

  // Text in the game's font family, centred on (cx, cy); lines split at "\n".
  // align: "left", "right" or "" (centred lines). Returns the block's width
  // in units.
  float text(const std::string& family, float size, const std::string& s, float cx, float cy,
             Paint p, const std::string& align = "");
  static float textWidth(const std::string& family, float size, const std::string& s);

  // Straight (not premultiplied) ARGB8888; fully transparent pixels take the
  // matte colour, so scaled copies keep clean edges.
  SDL_Surface* toSurface(Paint matte) const;

 private:
  // Coverage from a signed distance in units (negative inside).
  template <class D>
  void paintShape(float x0, float y0, float x1, float y1, D distance, Paint p);
  void put(int x, int y, Paint p, float coverage);

  int k_, w_, h_;
  std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace tools
