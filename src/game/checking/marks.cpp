// The thin rounded rectangle that outlines a segment whose sum solved a target.
#include <cmath>

#include "game/checking/checking.h"
#include "game/scene/scene.h"
#include "game/scene/segments.h"

namespace game {
namespace {

constexpr int kLastRow = 90, kLastColumn = 180, kLastDownRight = 235;
constexpr float kRadius = 12;
constexpr plat::Color kMarkFill{1, 1, 1, 0.05f};
constexpr plat::Color kEarlyStroke{0, 0.6f, 0, 1};  // marks 1 to 7
constexpr plat::Color kLaterStroke{0, 0.7f, 0, 1};  // marks 8 to 12

}  // namespace

MarkGeometry markGeometry(const Game& g, int i) {
  const Segment& s = segmentTable()[i];
  const int a = s.cells.front(), b = s.cells.back();
  MarkGeometry m;
  m.x = (g.x[a] + g.x[b]) / 2;
  m.y = (g.y[a] + g.y[b]) / 2;
  m.radius = kRadius;
  // A diagonal's length comes from its x extent alone and its angle is a
  // flat 45 degrees: the narrower last column leaves it a hair off the
  // centres, which no one sees on a 22-unit-wide band.
  if (i <= kLastRow) {
    m.w = g.x[b] - g.x[a] + 24;
    m.h = 24;
  } else if (i <= kLastColumn) {
    m.w = g.y[b] - g.y[a] + 24;
    m.h = 24;
    m.rotation = 90;
  } else {
    const float dx = g.x[b] - g.x[a];
    m.w = std::sqrt(2 * dx * dx) + 30;
    m.h = 22;
    m.rotation = i <= kLastDownRight ? 45 : -45;
  }
  return m;
}

plat::Color markStroke(int i) {
  if (i <= 7) return kEarlyStroke;
  if (i <= 12) return kLaterStroke;
  return kSolvedColor;
}

void drawRect(Game& g, int i) {
  const MarkGeometry m = markGeometry(g, i);
  Obj& r = g.rect[i];
  r = g.p.display.newRoundedRect(m.x, m.y, m.w, m.h, m.radius);
  r->setStrokeWidth(1);
  r->setFill(kMarkFill);
  r->setStroke(markStroke(i));
  g.recta[i] = true;
  if (m.rotation != 0) r->setRotation(m.rotation);
}

}  // namespace game
