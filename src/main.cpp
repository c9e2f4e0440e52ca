// The desktop program: a window of a phone's shape running the game.
#include <SDL.h>

#include <ctime>
#include <memory>

#include "app.h"
#include "config.h"
#include "game/scene/scene.h"
#include "platform/platform.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_audio.h"

int main(int, char**) {
  using namespace plat::sdl;
  const plat::Settings settings = plat::Settings::fromBuild();
  std::unique_ptr<DesktopWindow> window = DesktopWindow::open(settings);
  if (!window) return 1;

  const int pixelW = window->startPixelWidth(), pixelH = window->startPixelHeight();
  const plat::ContentConfig config = contentConfig(pixelW, pixelH);

  plat::Services services;
  services.console = std::make_unique<StdoutConsole>();
  plat::Console& console = *services.console;
  auto log = [&console](const std::string& line) { console.line(line); };
  services.assetDir = assetDirBesideExecutable();
  services.audio = std::make_unique<SdlAudio>(services.assetDir, log);
  services.webPopup = makeWebPopup(*window);
  services.storeRating = makeStoreRating(*window, settings.storePackageId);
  services.ads = std::make_unique<DesktopAds>(log);
  services.clockMs = [] { return std::int64_t(SDL_GetTicks64()); };
  services.calendarSeconds = [] { return std::int64_t(std::time(nullptr)); };
  services.documentsFolder = documentsFolder(settings.orgName, settings.appName);
  std::unique_ptr<Overlay> textFields = makeTextFieldOverlay(*window);

  plat::Platform platform(config, pixelW, pixelH, settings, std::move(services));
  window->attach(platform);
  if (textFields) window->addOverlay(textFields.get());

  game::registerGameScene(platform);
  appMain(platform);
  int status = window->run();
  // Closed, or asked to end (SIGTERM and SIGINT come as a quit): a save
  // still waiting for the records folder gets one last chance.
  platform.keptSaves.finish();
  if (textFields) window->removeOverlay(textFields.get());
  return status;
}
