// The desktop window and its loop. SDL's software renderer draws straight
// into the window's framebuffer; only the damaged region is redrawn and
// pushed, at most at the content's frame rate, and between frames the loop
// sleeps until the next input or the next due timer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/stage_renderer.h"

namespace plat::sdl {

class DesktopWindow : public DesktopHost {
 public:
  // Null (with the reason on stderr) when no window can be opened, also when
  // SDL could open only one nobody sees (no display reached) and no driver was
  // named in SDL_VIDEODRIVER.
  static std::unique_ptr<DesktopWindow> open(const Settings& settings);
  ~DesktopWindow() override;

  // The drawable's size in pixels when the window opened: the content area
  // is computed from it once.
  int startPixelWidth() const { return startW_; }
  int startPixelHeight() const { return startH_; }

  // Call once the Platform is built, before the game makes its first object.
  void attach(Platform& p);
  // Runs until the window is closed. Returns the exit status.
  int run();
  // Ends run() after the current turn.
  void quit() { running_ = false; }

  // Frames pushed so far (for tests and benchmarks).
  std::uint64_t framesDrawn() const { return frames_; }

  // DesktopHost
  SDL_Window* window() override { return window_; }
  Platform* platform() override { return platform_; }
  const View& view() const override { return view_; }
  StageRenderer& stageRenderer() override { return *stage_; }
  void addOverlay(Overlay* o) override;
  void removeOverlay(Overlay* o) override;
  void invalidate(const Rect& contentRect) override;
  void printLine(const std::string& line) override;

 private:
  explicit DesktopWindow(SDL_Window* w);
  bool bindSurface();
  int waitBound(std::int64_t now) const;
  void handle(const SDL_Event& e);
  void handleWindowEvent(const SDL_WindowEvent& w);
  void touchAtWindow(Phase phase, float winX, float winY, int finger);
  void cancelPress();
  void render();

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> stage_;
  Platform* platform_ = nullptr;
  View view_;
  int startW_ = 0, startH_ = 0;
  bool running_ = true;
  bool fullRedraw_ = true;
  std::vector<Rect> invalid_;
  std::vector<Overlay*> overlays_;
  std::int64_t nextFrameAt_ = 0;
  std::uint64_t frames_ = 0;

  // The press in progress: the mouse (finger 0) or one real finger.
  bool pressed_ = false;
  int pressFinger_ = 0;
  float lastX_ = 0, lastY_ = 0;  // window coordinates of its last event
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace plat::sdl
