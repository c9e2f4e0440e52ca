// Everything the game may touch of the outside world, in one place. A backend
// (the desktop window or the headless one used by tests) builds a Platform and
// drives it: it feeds touches to input, runs due timers and drains posted
// events between them, and draws the display list.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/kept_saves.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/timers.h"

namespace plat {

// The content configuration: read once at start, before main runs.
struct ImageSuffix {
  std::string suffix;
  double fromScale;
};
struct ContentConfig {
  int width = 320, height = 480, fps = 60;
  std::vector<ImageSuffix> imageSuffixes;
};

struct Services {
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Console> console;
  std::unique_ptr<WebPopup> webPopup;
  std::unique_ptr<StoreRating> storeRating;
  std::unique_ptr<Ads> ads;
  std::function<std::int64_t()> clockMs;          // monotonic
  std::function<std::int64_t()> calendarSeconds;  // wall clock, whole seconds
  std::string documentsFolder;
  std::string assetDir;
};

class Platform {
  // First, so that they outlive everything built on them.
  Services services_;
  std::deque<std::function<void()>> posted_;

 public:
  Platform(const ContentConfig& config, int pixelWidth, int pixelHeight, Settings settings,
           Services services);

  const ContentConfig config;
  const Settings settings;
  Display display;
  Input input;
  Timers timers;
  SceneManager scenes;
  Documents documents;
  Random random;
  KeptSaves keptSaves;

  Audio& audio() { return *services_.audio; }
  Console& console() { return *services_.console; }
  WebPopup& webPopup() { return *services_.webPopup; }
  StoreRating& storeRating() { return *services_.storeRating; }
  Ads& ads() { return *services_.ads; }
  std::int64_t calendarSeconds() const { return services_.calendarSeconds(); }

  // Runs fn as an event of its own, after the current handler has returned.
  void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  // Runs posted events and due timers, in order, until none is left.
  void pump();
  bool hasPosted() const { return !posted_.empty(); }
};

}  // namespace plat
