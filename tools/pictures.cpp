/*
 * Each picture is a function that paints on a Canvas in fixed units, back to front, since later
 * shapes cover earlier ones. The table in pictures() joins each function to a file name, a size
 * and a matte, and the caller creates a canvas of that size before calling it. The coordinates are
 * written for exactly those sizes, so a size and its drawing function must change together. Small
 * helpers hold what several pictures share, such as the card, the speaker and the fitting of text
 * to a width.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {

// The game's own colours.
constexpr Paint kInk{0.35f, 0.25f, 0.15f};
constexpr Paint kFrame{0.6f, 0.35f, 0.15f};
constexpr Paint kCream{0.99f, 0.96f, 0.89f, 0.92f};
constexpr Paint kSolved{0.1f, 0.6f, 0.1f};
constexpr Paint kSelected{0.15f, 0.35f, 0.85f};
constexpr Paint kGold{0.96f, 0.68f, 0.18f};
constexpr Paint kNight{0.16f, 0.09f, 0.04f};
const std::string kFont = "Arial";
const std::string kBold = "Arial:bold";

// Replaces the alpha instead of multiplying it: alpha(kCream, 0.5f) has alpha 0.5, not 0.46.
Paint alpha(Paint p, float a) { return {p.r, p.g, p.b, a}; }

// The parchment is laid out on a band 720 units high and carried on past it
// by this much above and below, so the tallest phones (22:9, 783 units) see
// no edge. A whole number of 16-pixel JPEG blocks at every scale: the band's
// blocks are coded as they were, so its pixels stay the same.
constexpr float kBackdropBand = 720, kBackdropBleed = 32;
// 720 + 2 * 32 = 784, one unit more than the tallest phone needs.
constexpr int kBackdropHeight = int(kBackdropBand + 2 * kBackdropBleed);

// Parchment, lighter towards the top, with a few soft rings for depth.
void background(Canvas& c) {
  // h is the band, not the whole picture. Gradient, glow and rings are all placed relative to the
  // band, so changing the bleed does not move them.
  const float w = 854, h = kBackdropBand;
  struct Ring {
    float x, y, r;
  };
  const Ring rings[] = {
      {120, 110, 150}, {700, 210, 190}, {260, 560, 210}, {760, 640, 140}, {470, 380, 120}};
  c.shade([&](float x, float yOnPicture) {
    // Runs from about -32 to 752, so t goes slightly below 0 and above 1 in the bleed and the
    // gradient simply continues there.
    const float y = yOnPicture - kBackdropBleed;
    float t = y / h;
    Paint p{0.965f - 0.06f * t, 0.925f - 0.08f * t, 0.835f - 0.10f * t, 1};
    // Brightest at the middle of the width and 30% down the band, fading to nothing at a distance
    // of 1 / 1.6 = 0.625 in band-relative terms.
    float glow = std::max(0.0f, 1 - std::hypot((x - w / 2) / w, (y - h * 0.3f) / h) * 1.6f);
    p.r += 0.025f * glow, p.g += 0.025f * glow, p.b += 0.02f * glow;
    for (const Ring& r : rings) {
      float d = std::abs(std::hypot(x - r.x, y - r.y) - r.r);
      // Darkest on the circle itself, by 0.018, and gone 18 units to either side. Blue loses a
      // little more, which keeps the ring warm.
      float k = std::max(0.0f, 1 - d / 18) * 0.018f;
      p.r -= k, p.g -= k, p.b -= k * 1.3f;
    }
    return p;
  });
}

void overlay(Canvas& c) {
  c.fillRoundRect(150, 150, 296, 296, 16, kCream);
  // The stroke is centred on its outline: 294 / 2 + 1 = 148, exactly the outer edge of the
  // 296-wide fill.
  c.strokeRoundRect(150, 150, 294, 294, 15, 2, kFrame);
  c.strokeRoundRect(150, 150, 282, 282, 11, 0.8f, alpha(kFrame, 0.35f));
}

// The speaker shared by both sound icons, centred left of the middle.
void speaker(Canvas& c, Paint ink) {
  c.fillRoundRect(13, 13, 24, 24, 6, Paint{1, 1, 1, 0.35f});
  c.strokeRoundRect(13, 13, 24, 24, 6, 1, kFrame);
  c.fillPolygon(
      {{6.5f, 10.5f}, {9.5f, 10.5f}, {13.5f, 7}, {13.5f, 19}, {9.5f, 15.5f}, {6.5f, 15.5f}}, ink);
}

void soundOn(Canvas& c) {
  speaker(c, kInk);
  // Both waves share a centre at the speaker's right edge, x 13.5, and open to the right because 0
  // degrees is +x.
  c.strokeArc(13.5f, 13, 3.5f, 1.3f, -50, 50, kInk);
  c.strokeArc(13.5f, 13, 6.5f, 1.3f, -50, 50, kInk);
}

void soundOff(Canvas& c) {
  speaker(c, alpha(kInk, 0.55f));
  c.line({16.5f, 10}, {21.5f, 16}, 1.6f, kFrame);
  c.line({21.5f, 10}, {16.5f, 16}, 1.6f, kFrame);
}

void closeIcon(Canvas& c) {
  c.fillCircle(11, 11, 10, Paint{0.99f, 0.96f, 0.89f, 1});
  c.strokeCircle(11, 11, 9.5f, 1.4f, kFrame);
  c.line({7.5f, 7.5f}, {14.5f, 14.5f}, 2, kInk);
  c.line({14.5f, 7.5f}, {7.5f, 14.5f}, 2, kInk);
}

// The largest size (down from want) at which every line fits the width.
float fit(const std::string& text, float want, float width) {
  // Stops at 8 even if the text is still too wide. textWidth rounds to whole pixels, so 11.5
  // measures like 12 and the width changes only at every second step. The measurement uses kFont,
  // so the text must be drawn in kFont too.
  float size = want;
  while (size > 8 && Canvas::textWidth(kFont, size, text) > width) size -= 0.5f;
  return size;
}

void card(Canvas& c, float w, float h) {
  c.fillRoundRect(w / 2, h / 2, w - 2, h - 2, 14, Paint{0.99f, 0.97f, 0.91f, 0.97f});
  c.strokeRoundRect(w / 2, h / 2, w - 3, h - 3, 13, 1.5f, kFrame);
}

void popUpRules(Canvas& c) {
  const float w = 270, h = 170;
  card(c, w, h);
  c.text(kBold, 18, "How to play", w / 2, 24, kFrame);
  c.line({60, 40}, {210, 40}, 1, alpha(kFrame, 0.5f));
  const std::string rules =
      "Swipe in a straight line across neighbouring\n"
      "cells: along a row, a column or a diagonal.\n"
      "When the digits you cross add up to one of\n"
      "the 20 targets, that target is solved.\n"
      "Every line counts once. Solve all 20!";
  // Leaves at least 14 units on each side of the longest line, provided fit did not stop at its
  // lower limit.
  c.text(kFont, fit(rules, 12, w - 28), rules, w / 2, 100, kInk);
}

// A corner of a board: a diagonal swipe 3 + 5 + 9 that solves the target 17.
void exampleBoard(Canvas& c, float cx, float top) {
  const int digits[4][4] = {{3, 7, 1, 6}, {2, 5, 8, 4}, {6, 1, 9, 2}, {8, 4, 3, 7}};
  // The board is four cells wide and centred on cx: with cx 98 it spans x from 30 to 166.
  const float cell = 34, left = cx - 2 * cell;
  for (int i = 0; i <= 4; ++i) {
    c.line({left + i * cell, top}, {left + i * cell, top + 4 * cell}, 1.5f, kFrame);
    c.line({left, top + i * cell}, {left + 4 * cell, top + i * cell}, 1.5f, kFrame);
  }
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Only the first three cells of the diagonal, 3, 5 and 9, belong to the swipe; the 7 in the
      // last corner stays in plain ink. Changing a digit here means changing the sum printed by
      // rulesPage.
      bool onPath = row == col && row < 3;
      c.text(kFont, 22, std::to_string(digits[row][col]), left + (col + 0.5f) * cell,
             top + (row + 0.5f) * cell, onPath ? kSelected : kInk);
    }
  // The mark along the swipe: a thin rounded band from the first to the last cell.
  Pt a{left + 0.5f * cell, top + 0.5f * cell}, b{left + 2.5f * cell, top + 2.5f * cell};
  // The tint is painted after the digits and lies over them, so its alpha has to stay low for them
  // to be readable. Its round ends reach 13 units past a and b.
  c.line(a, b, 26, alpha(kSolved, 0.12f));
  float dx = (b.x - a.x), dy = (b.y - a.y), len = std::hypot(dx, dy);
  // (nx, ny) points across the swipe and (ex, ey) along it, both 13 long, half the band's width.
  // On this diagonal each component is about 9.2 in size. Adding and subtracting them gives the
  // four corners of an outline that reaches as far past a and b as the tint does.
  float nx = -dy / len * 13, ny = dx / len * 13, ex = dx / len * 13, ey = dy / len * 13;
  // Two long sides first, then the two short ends. The round line ends overlap at the corners and
  // close them.
  c.line({a.x + nx - ex, a.y + ny - ey}, {b.x + nx + ex, b.y + ny + ey}, 1.5f, kSolved);
  c.line({a.x - nx - ex, a.y - ny - ey}, {b.x - nx + ex, b.y - ny + ey}, 1.5f, kSolved);
  c.line({a.x + nx - ex, a.y + ny - ey}, {a.x - nx - ex, a.y - ny - ey}, 1.5f, kSolved);
  c.line({b.x + nx + ex, b.y + ny + ey}, {b.x - nx + ex, b.y - ny + ey}, 1.5f, kSolved);
}

void rulesPage(Canvas& c) {
  const float w = 300, h = 390;
  card(c, w, h);
  c.text(kBold, 22, "How to play", w / 2, 26, kFrame);
  exampleBoard(c, 98, 50);
  c.text(kFont, 14, "3 + 5 + 9", 232, 80, kSelected);
  c.text(kFont, 14, "= 17", 232, 100, kInk);
  // A sample target box. The fill, frame and number share the centre (232, 140), so they have to
  // move together.
  c.fillRoundRect(232, 140, 56, 30, 6, Paint{1, 1, 1, 0.5f});
  c.strokeRoundRect(232, 140, 56, 30, 6, 1, kFrame);
  c.text(kFont, 20, "17", 232, 140, kSolved);
  c.text(kFont, 11, "target solved", 232, 168, kSolved);
  const std::string rules =
      "Swipe across neighbouring cells in one\n"
      "straight line: a row, a column or a diagonal,\n"
      "two cells or more. The digits you cross\n"
      "are added up.\n"
      "\n"
      "When the sum is one of the 20 targets below\n"
      "the board, that target turns green and your\n"
      "line is marked on the board.\n"
      "\n"
      "Each line counts only once in a puzzle.\n"
      "Solve all 20 targets to finish: the clock\n"
      "keeps your best time.";
  // The block is centred on y 288, so adding lines makes it grow both up towards the board and
  // down towards the card's edge.
  c.text(kFont, fit(rules, 13, w - 30), rules, w / 2, 288, kInk);
}

// Kestrivel: a small falcon hovering on a gold sun, and the name.
void logo(Canvas& c) {
  const float cx = 110, cy = 80;
  c.fillCircle(cx, cy, 62, kGold);
  c.strokeCircle(cx, cy, 66, 2, alpha(kGold, 0.6f));
  // s mirrors the wing about the vertical line through cx: the tip at s * 52 lands on x 58 for -1
  // and 162 for 1.
  auto wing = [&](float s) {
    c.fillPolygon({{cx + s * 4, cy - 6},
                   {cx + s * 30, cy - 24},
                   {cx + s * 52, cy - 22},
                   {cx + s * 36, cy - 12},
                   {cx + s * 44, cy - 6},
                   {cx + s * 26, cy - 2},
                   {cx + s * 5, cy + 6}},
                  kNight);
  };
  wing(-1);
  wing(1);
  c.fillPolygon({{cx, cy - 22},
                 {cx + 5, cy - 16},
                 {cx + 6, cy + 6},
                 {cx + 9, cy + 30},
                 {cx, cy + 26},
                 {cx - 9, cy + 30},
                 {cx - 6, cy + 6},
                 {cx - 5, cy - 16}},
                kNight);
  c.fillCircle(cx, cy - 20, 5.5f, kNight);
  c.text(kBold, 26, "KESTRIVEL", cx, 172, kGold);
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = {
      {"background.jpg", 854, kBackdropHeight, {0.9f, 0.85f, 0.75f, 0}, background},
      {"bg_overlay.png", 300, 300, {0.99f, 0.96f, 0.89f, 0}, overlay},
      {"von.png", 26, 26, {0.6f, 0.35f, 0.15f, 0}, soundOn},
      {"voff.png", 26, 26, {0.6f, 0.35f, 0.15f, 0}, soundOff},
      {"close.png", 22, 22, {0.6f, 0.35f, 0.15f, 0}, closeIcon},
      {"rules1.png", 300, 390, {0.99f, 0.97f, 0.91f, 0}, rulesPage},
      {"pop-up-rules.png", 270, 170, {0.99f, 0.97f, 0.91f, 0}, popUpRules},
      {"kestrivel_logo.png", 220, 200, {0.96f, 0.68f, 0.18f, 0}, logo},
  };
  return all;
}

}  // namespace tools
