// A backend without a window: a virtual clock the test advances, touches and
// taps injected at content coordinates, and recorders for everything the game
// sends out. Used by the tests and the benchmarks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

struct PlayedSound {
  std::string file;  // the asset's file name ("tick.mp3")
  int channel;       // the channel it played on
  std::int64_t atMs;
};

struct WebPopupCall {
  std::string url;
  bool open = true;  // still open
};

struct AdCall {
  std::string what;  // "init" or "banner"
  std::string network, adUnitId;
  float x = 0, y = 0;
};

// One line of the stage listing, in draw order.
struct StageEntry {
  const DisplayObject* obj;
  Kind kind;
  std::string text;  // text content, or the image's file name
  float x, y, w, h;
  Color fill, stroke;
  bool visible;     // shown on the stage: it and every group above it visible
  bool touch, tap;  // listeners attached
  float rotation = 0, strokeWidth = 0;
  std::string font, align;
  float fontSize = 0;
};

struct Options {
  int pixelWidth = 640, pixelHeight = 1136;  // the screen; the content area comes from config
  Settings settings;                         // default: empty identifiers
  std::int64_t calendarSeconds = 1700000000;
  std::string documentsFolder;  // default: a fresh temporary folder, removed at the end
  std::string assetDir;         // "" = the current directory (the test harness fills it)
  // Measures texts; null means the approximate measurer built in.
  std::shared_ptr<TextMeasurer> measurer;
  bool echoConsole = false;  // also print console lines to stdout
};

// How long a sound keeps its channel busy in the headless backend.
constexpr std::int64_t kSoundBusyMs = 300;

class Headless {
 public:
  // config(pixelWidth, pixelHeight) gives the content configuration.
  Headless(Options opts, const std::function<ContentConfig(int, int)>& config);
  ~Headless();

  Platform& platform() { return *platform_; }

  // Clock: moves the virtual time forward, firing due timers and posted
  // events in order on the way.
  void advance(std::int64_t ms);
  std::int64_t now() const;
  void setCalendarSeconds(std::int64_t s);

  // Touches at content coordinates; each call is one event, then pumps.
  void touchBegan(float x, float y, int finger = 0);
  void touchMoved(float x, float y, int finger = 0);
  void touchEnded(float x, float y, int finger = 0);
  void touchCancelled(float x, float y, int finger = 0);
  // Began and ended at one point (a tap follows by the tap rule).
  void tap(float x, float y);
  // Began at the first point, moved through the rest, ended at the last.
  void drag(const std::vector<std::pair<float, float>>& points);

  // Recorders.
  const std::vector<PlayedSound>& sounds() const;
  std::vector<std::string> soundFiles() const;  // file names in order
  void clearSounds();
  const std::vector<std::string>& consoleLines() const;
  void clearConsole();
  const std::vector<AdCall>& adCalls() const;
  const std::vector<std::string>& storeRatingCalls() const;  // package ids
  const std::vector<WebPopupCall>& webPopupCalls() const;

  // The web pop-up: a test plays the outside world. Each returns the
  // listener's answer (false closes the pop-up); nothing when none is open.
  // The pop-up's page asks for url, or the address it asked for before
  // redirects to it: either way the initiator is the address the page last
  // loaded (none for the first request, the game's own). An address the
  // listener lets through is loaded.
  bool webPopupOpen() const;
  std::optional<bool> webRequest(const std::string& url);
  // A frame inside the page asks for url; the page stays.
  std::optional<bool> webFrameRequest(const std::string& url);
  // The page's last request fails (the opening address when it made none).
  std::optional<bool> webLoadFailed(int code, const std::string& message = "");
  void webBack();  // the back button: closes with no game step

  // The text field: the player's editing, one event each.
  void textFieldBegin(const Obj& field);
  // An edit to newText, cut to the field's maxBytes.
  void textFieldType(const Obj& field, const std::string& newText);
  void textFieldSubmit(const Obj& field);
  void textFieldEnd(const Obj& field);

  // Audio state.
  float channelVolume(int channel) const;
  float masterVolume() const;

  // The stage in draw order (shown and hidden objects alike).
  std::vector<StageEntry> stage() const;
  // Shown texts whose content equals text.
  std::vector<StageEntry> findText(const std::string& text) const;

  struct Impl;  // the backend's state, shared with its service recorders

 private:
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace plat::headless
