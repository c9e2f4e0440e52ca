// The screens' handlers and helpers that only the screens' own files (and
// their tests) call each other by.
#pragma once

#include <string>

#include "game/scene/game.h"

namespace game {

using TouchHandler = bool (*)(Game&, const plat::TouchEvent&);

// A handler on a control, as the control's touch listener.
inline void attach(Game& g, const Obj& o, TouchHandler h) {
  if (o) o->setTouchListener([&g, h](const plat::TouchEvent& e) { return h(g, e); });
}
inline void detach(const Obj& o) {
  if (o) o->clearTouchListener();
}
inline bool began(const plat::TouchEvent& e) { return e.phase == plat::Phase::Began; }
inline bool ended(const plat::TouchEvent& e) { return e.phase == plat::Phase::Ended; }

// Handler sets.
void pauseHandlersOn(Game& g);  // resumeListener, then rateOnPauseListener
void pauseHandlersOff(Game& g);

// Launch pop-up and start menu.
bool closePopUpListener(Game& g, const plat::TouchEvent& e);
bool startListener(Game& g, const plat::TouchEvent& e);
bool startRulesListener(Game& g, const plat::TouchEvent& e);
bool startYesRules(Game& g, const plat::TouchEvent& e);
bool rateUsListener(Game& g, const plat::TouchEvent& e);

// Rules page.
bool close1Listener(Game& g, const plat::TouchEvent& e);

// Pause overlay.
bool resumeListener(Game& g, const plat::TouchEvent& e);
bool rateOnPauseListener(Game& g, const plat::TouchEvent& e);

// Refresh dialog.
bool yesListener(Game& g, const plat::TouchEvent& e);
bool cancelListener(Game& g, const plat::TouchEvent& e);

// The store's rating page, or a console line when the build names no app.
void openStoreRating(Game& g);

// Stats page.
bool startStatsListener(Game& g, const plat::TouchEvent& e);
bool closeStatsListener(Game& g, const plat::TouchEvent& e);
void showWelcome(Game& g);

// Registration and leaderboard.
void textFieldListener(Game& g, const plat::TextFieldEvent& e);
bool goButton(Game& g, const plat::TapEvent& e);
bool showWeb(Game& g, const plat::TouchEvent& e);
bool webListener(Game& g, const plat::WebRequestEvent& e);
bool webListener2(Game& g, const plat::WebRequestEvent& e);

// A text of the screens in "Arial" with its fill.
Obj newScreenText(Game& g, const std::string& text, float x, float y, float size, plat::Color fill,
                  const std::string& align = "");

}  // namespace game
