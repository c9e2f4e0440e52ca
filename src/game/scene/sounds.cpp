// The four sound effects and the sound toggle.
#include "game/scene/internal.h"
#include "game/scene/scene.h"

namespace game {

namespace {
// Channel 10 is kept for the finished-puzzle sound.
constexpr int kSolvedChannel = 10;

void attachVolOff(Game& g) {
  g.von->setTapListener([&g](const plat::TapEvent&) {
    volOff(g);
    return false;
  });
}
void attachVolOn(Game& g) {
  g.voff->setTapListener([&g](const plat::TapEvent&) {
    volOn(g);
    return false;
  });
}
}  // namespace

void clickSound(Game& g) { g.p.audio().play(g.soundTable.click); }
void tickSound(Game& g) { g.p.audio().play(g.soundTable.tick); }
void tackSound(Game& g) { g.p.audio().play(g.soundTable.tack); }
void solvedSound(Game& g) { g.p.audio().play(g.soundTable.solved, kSolvedChannel); }

void attachSoundToggle(Game& g) {
  if (g.voff->visible()) {
    attachVolOn(g);
  } else {
    attachVolOff(g);
  }
}

// A tap on von. The tap's receivers were fixed before voff got its handler,
// so this tap does not switch the sound straight back on.
void volOff(Game& g) {
  g.vol = kSoundOff;
  g.von->setVisible(false);
  g.voff->setVisible(true);
  attachVolOn(g);
  g.von->clearTapListener();
  g.p.audio().setMasterVolume(kSoundOff);
}

// A tap on voff. The tick starts while the master volume is still 0; the
// handler detaches itself last, so nothing of it runs after that.
void volOn(Game& g) {
  g.vol = kSoundOn;
  tickSound(g);
  g.von->setVisible(true);
  g.voff->setVisible(false);
  g.p.audio().setMasterVolume(kSoundOn);
  attachVolOff(g);
  g.voff->clearTapListener();
}

}  // namespace game
