// The game clock: three counters, each counting the ticks of its own timer.
// They never carry into one another, so the display drifts; the finishing
// time is taken from the seconds' tick count instead, which does not.
#include <string>

#include "game/scene/internal.h"
#include "game/scene/layout.h"
#include "game/scene/scene.h"

namespace game {

namespace {
constexpr const char* kFont = "Arial";
constexpr float kClockSize = 18;
constexpr plat::Color kLabelColor{0.15f, 0.15f, 0.85f, 1};
constexpr plat::Color kNumberColor{0.15f, 0.25f, 0.85f, 1};
constexpr std::int64_t kMiliPeriod = 11, kSecPeriod = 995, kMinPeriod = 60000;
constexpr int kMiliStep = 2, kMiliLimit = 98, kSecLimit = 58;

Obj clockNumber(Game& g, const std::string& text, float dx) {
  Obj o = g.p.display.newText(text, g.centerX + dx, g.contentH + layout::kClockDy, kFont,
                              kClockSize, "right");
  o->setFill(kNumberColor);
  return o;
}

void show(const Obj& text, const std::string& s) {
  // A tick never outlives its texts in play; this only keeps a stray one harmless.
  if (text) text->setText(s);
}
}  // namespace

void startTimer(Game& g) {
  // A clock abandoned by "yes" was left paused; release it before the new one.
  cancelClock(g);
  g.secTicks = 0;
  g.lastMiliShown = 0;

  g.dispTime = g.p.display.newText("time: ", g.centerX + layout::kTimeLabelDx,
                                   g.contentH + layout::kClockDy, kFont, kClockSize);
  g.dispTime->setFill(kLabelColor);

  g.countMili = 0;
  g.dispMili = clockNumber(g, "0", layout::kMiliDx);
  g.timerMil = g.p.timers.every(kMiliPeriod, [&g] { checkMili(g); });

  g.countSec = 0;
  g.dispSec = clockNumber(g, "0.", layout::kSecDx);
  g.timerSec = g.p.timers.every(kSecPeriod, [&g] { checkSec(g); });

  g.countMin = 0;
  g.dispMin = clockNumber(g, "0:", layout::kMinDx);
  g.timerMin = g.p.timers.every(kMinPeriod, [&g] { checkMin(g); });
}

void checkMili(Game& g) {
  g.countMili += kMiliStep;
  g.lastMiliShown = g.countMili;
  show(g.dispMili, std::to_string(g.countMili));
  if (g.countMili > kMiliLimit) g.countMili = -1;
}

void checkSec(Game& g) {
  g.countSec += 1;
  ++g.secTicks;
  show(g.dispSec, std::to_string(g.countSec) + ".");
  if (g.countSec > kSecLimit) g.countSec = -1;
}

void checkMin(Game& g) {
  g.countMin += 1;
  show(g.dispMin, std::to_string(g.countMin) + ":");
}

void pauseClock(Game& g) {
  g.p.timers.pause(g.timerMil);
  g.p.timers.pause(g.timerSec);
  g.p.timers.pause(g.timerMin);
}

void resumeClock(Game& g) {
  g.p.timers.resume(g.timerMil);
  g.p.timers.resume(g.timerSec);
  g.p.timers.resume(g.timerMin);
}

void cancelClock(Game& g) {
  g.p.timers.cancel(g.timerMil);
  g.p.timers.cancel(g.timerSec);
  g.p.timers.cancel(g.timerMin);
  g.timerMil.reset();
  g.timerSec.reset();
  g.timerMin.reset();
}

std::int64_t finishingTime(const Game& g) {
  return 1000 * g.secTicks + 10 * std::int64_t(g.lastMiliShown);
}

}  // namespace game
