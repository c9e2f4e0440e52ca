// The desktop services for a window opened inside a test process: real SDL
// window and pop-ups, silent audio, records in the temporary folder.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio.h"

namespace testsupport {

inline plat::Services desktopTestServices(plat::sdl::DesktopWindow& window) {
  plat::Services s;
  s.console = std::make_unique<plat::sdl::StdoutConsole>();
  s.audio = std::make_unique<plat::sdl::SdlAudio>("", nullptr);
  s.webPopup = plat::sdl::makeWebPopup(window);
  s.storeRating = plat::sdl::makeStoreRating(window, "");
  s.ads = std::make_unique<plat::sdl::DesktopAds>(nullptr);
  s.clockMs = [] { return std::int64_t(SDL_GetTicks64()); };
  s.calendarSeconds = [] { return std::int64_t(0); };
  s.documentsFolder = std::filesystem::temp_directory_path().string();
  return s;
}

}  // namespace testsupport
