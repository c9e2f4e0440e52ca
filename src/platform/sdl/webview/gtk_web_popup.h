// What the web view module offers the game: one entry point, looked up by
// name once the module is loaded.
#pragma once

#include "platform/sdl/web_popup.h"

// A web view pop-up on GTK, owned by the caller; null when GTK cannot reach a
// display.
extern "C" plat::sdl::DesktopWebPopup* swipesumNewGtkWebPopup(
    const plat::sdl::WebPopupHooks* hooks);
using SwipesumNewGtkWebPopup = plat::sdl::DesktopWebPopup* (*)(const plat::sdl::WebPopupHooks*);
