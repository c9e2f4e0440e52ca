// The native pop-ups of the desktop backend, made by main before the Platform
// exists: web_popup_loop.cpp, store_rating.cpp and text_field_overlay.cpp.
#pragma once

#include <memory>

#include "platform/sdl/desktop_host.h"
#include "platform/services.h"

namespace plat::sdl {

std::unique_ptr<WebPopup> makeWebPopup(DesktopHost& host);
std::unique_ptr<StoreRating> makeStoreRating(DesktopHost& host, const std::string& packageId);
// Draws, focuses and edits the stage's text fields (Kind::TextField), which
// the stage renderer itself leaves out. May return null.
std::unique_ptr<Overlay> makeTextFieldOverlay(DesktopHost& host);

}  // namespace plat::sdl
