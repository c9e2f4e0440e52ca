#include "platform/sdl/desktop_window.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/damage.h"
#include "platform/sdl/desktop_services.h"
#include "platform/sdl/fonts.h"

namespace plat::sdl {
namespace {
// With no display to reach, SDL falls through x11 and wayland to its
// offscreen driver and opens a window nobody sees. A driver that shows
// nothing is taken only when someone named it in SDL_VIDEODRIVER.
bool noDisplayToShowOn() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0))
    return false;
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment's, unless set here
  return !named || !*named;
}

void sayNoDisplay() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wl = SDL_getenv("WAYLAND_DISPLAY");
  std::string why;
  if (x && *x) why = std::string("nothing answers at DISPLAY=") + x;
  if (wl && *wl)
    why += (why.empty() ? "nothing answers at " : " or ") + std::string("WAYLAND_DISPLAY=") + wl;
  if (why.empty()) why = "DISPLAY and WAYLAND_DISPLAY are not set";
  std::fprintf(stderr,
               "cannot open the window: no display (%s); start the game in a desktop session, "
               "or under xvfb-run on a machine without one\n",
               why.c_str());
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Settings& settings) {
  // Pictures are made in surfaces of megabytes that live a moment (a backdrop
  // scaled, then cut to the screen). A fixed threshold keeps every block that
  // large out of the heap, so each is given back as soon as it is freed;
  // glibc's sliding one would move past them and keep them.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The plain framebuffer: no software OpenGL behind the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Touches come as finger events only; clicks never come twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Video only: joystick and sensor subsystems turn the event wait into polling.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start the video: %s\n", SDL_GetError());
    return nullptr;
  }
  if (noDisplayToShowOn()) {
    sayNoDisplay();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::string title = settings.appName.empty() ? "Swipe Sum" : settings.appName;
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.windowWidth, settings.windowHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Text input runs only while a text field has focus.
  SDL_StopTextInput();
  std::unique_ptr<DesktopWindow> dw(new DesktopWindow(w));
  if (!dw->bindSurface()) {
    std::fprintf(stderr, "cannot draw into the window: %s\n", SDL_GetError());
    return nullptr;
  }
  return dw;
}

DesktopWindow::DesktopWindow(SDL_Window* w) : window_(w) {}

DesktopWindow::~DesktopWindow() {
  stage_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::bindSurface() {
  stage_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return false;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  int w = surface_->w, h = surface_->h;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (startW_ == 0) startW_ = w, startH_ = h;
  if (platform_) {
    const Display& d = platform_->display;
    view_ = View::letterbox(d.contentWidth(), d.contentHeight(), w, h);
    stage_ = std::make_unique<StageRenderer>(renderer_, d.assetDir(),
                                             platform_->config.imageSuffixes, surface_);
    stage_->setView(view_);
  }
  fullRedraw_ = true;
  return true;
}

void DesktopWindow::attach(Platform& p) {
  platform_ = &p;
  // Before the first text: bounds must come from the font the window draws.
  p.display.setTextMeasurer(ttfTextMeasurer());
  bindSurface();
}

void DesktopWindow::addOverlay(Overlay* o) {
  if (o && std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end())
    overlays_.push_back(o);
}

void DesktopWindow::removeOverlay(Overlay* o) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), o), overlays_.end());
}

void DesktopWindow::invalidate(const Rect& contentRect) { invalid_.push_back(contentRect); }

void DesktopWindow::printLine(const std::string& line) {
  if (platform_)
    platform_->console().line(line);
  else
    StdoutConsole().line(line);
}

int DesktopWindow::run() {
  if (!platform_) return 1;
  running_ = true;
  while (running_) {
    std::int64_t now = std::int64_t(SDL_GetTicks64());
    int bound = waitBound(now);
    SDL_Event e;
    bool got = bound < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, bound);
    // Timers that fell due while we slept come before the input that woke us.
    platform_->pump();
    if (got) {
      handle(e);
      // What the wait already read from the X server, without asking it again.
      while (running_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        handle(e);
    }
    for (Overlay* o : std::vector<Overlay*>(overlays_)) o->poll();
    platform_->pump();
    now = std::int64_t(SDL_GetTicks64());
    bool dirty = fullRedraw_ || !invalid_.empty() || platform_->display.changed();
    if (running_ && dirty && now >= nextFrameAt_) {
      render();
      nextFrameAt_ = now + 1000 / std::max(platform_->config.fps, 1);
    }
  }
  return 0;
}

// How long the loop may sleep: until the next timer, the next frame when
// something waits to be drawn, or an overlay's bound; -1 for no limit.
// A timer due before the next frame may draw waits for that frame: what it
// changes shows no sooner, and the running clock (a tick every 11 ms) then
// wakes the game once a frame instead of twice.
int DesktopWindow::waitBound(std::int64_t now) const {
  std::int64_t bound = -1;
  auto cap = [&](std::int64_t ms) {
    ms = std::max<std::int64_t>(ms, 0);
    bound = bound < 0 ? ms : std::min(bound, ms);
  };
  std::int64_t due = platform_->timers.nextDue();
  if (due >= 0) cap(std::max(due, nextFrameAt_) - now);
  if (fullRedraw_ || !invalid_.empty() || platform_->display.changed()) cap(nextFrameAt_ - now);
  for (const Overlay* o : overlays_)
    if (int w = o->pollWaitMs(); w >= 0) cap(w);
  return int(std::min<std::int64_t>(bound, 1 << 30));
}

void DesktopWindow::handle(const SDL_Event& e) {
  for (Overlay* o : std::vector<Overlay*>(overlays_))
    if (o->handleEvent(e)) {
      platform_->pump();
      return;
    }
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.windowID == SDL_GetWindowID(window_)) handleWindowEvent(e.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.button.windowID != SDL_GetWindowID(window_) || pressed_) break;
      pressed_ = true;
      pressFinger_ = 0;
      SDL_CaptureMouse(SDL_TRUE);
      touchAtWindow(Phase::Began, float(e.button.x), float(e.button.y), 0);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !pressed_ || pressFinger_ != 0) break;
      if (!(e.motion.state & SDL_BUTTON_LMASK)) {
        // The release went elsewhere: the press is over, not finished.
        cancelPress();
        break;
      }
      touchAtWindow(Phase::Moved, float(e.motion.x), float(e.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!pressed_ || pressFinger_ != 0) break;
      pressed_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      touchAtWindow(Phase::Ended, float(e.button.x), float(e.button.y), 0);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int wW = 0, wH = 0;
      SDL_GetWindowSize(window_, &wW, &wH);
      float x = e.tfinger.x * float(wW), y = e.tfinger.y * float(wH);
      if (e.type == SDL_FINGERDOWN) {
        int id = nextFinger_++;
        fingers_[e.tfinger.fingerId] = id;
        if (!pressed_) pressed_ = true, pressFinger_ = id;
        touchAtWindow(Phase::Began, x, y, id);
        break;
      }
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      int id = it->second;
      if (e.type == SDL_FINGERMOTION) {
        touchAtWindow(Phase::Moved, x, y, id);
      } else {
        fingers_.erase(it);
        if (pressed_ && pressFinger_ == id) pressed_ = false;
        touchAtWindow(Phase::Ended, x, y, id);
      }
      break;
    }
    default:
      break;
  }
  platform_->pump();
}

void DesktopWindow::handleWindowEvent(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      bindSurface();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The framebuffer still holds the picture: pushing it is enough.
      if (!fullRedraw_) SDL_UpdateWindowSurface(window_);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      cancelPress();
      break;
    default:
      break;
  }
}

void DesktopWindow::cancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  if (pressFinger_ == 0) SDL_CaptureMouse(SDL_FALSE);
  platform_->input.touch(Phase::Cancelled, view_.contentX(lastX_), view_.contentY(lastY_),
                         pressFinger_);
  fingers_.clear();
}

void DesktopWindow::touchAtWindow(Phase phase, float winX, float winY, int finger) {
  // Window coordinates are in points; the drawable may have more pixels.
  int wW = 1, wH = 1;
  SDL_GetWindowSize(window_, &wW, &wH);
  float pxX = winX * float(view_.pixelW) / float(std::max(wW, 1));
  float pxY = winY * float(view_.pixelH) / float(std::max(wH, 1));
  if (finger == pressFinger_) lastX_ = pxX, lastY_ = pxY;
  platform_->input.touch(phase, view_.contentX(pxX), view_.contentY(pxY), finger);
}

void DesktopWindow::render() {
  if (!stage_) return;
  Display& d = platform_->display;
  std::vector<Rect> damage = d.takeDamage();
  std::vector<SDL_Rect> rects;
  if (fullRedraw_) {
    rects.push_back({0, 0, view_.pixelW, view_.pixelH});
  } else {
    damage.insert(damage.end(), invalid_.begin(), invalid_.end());
    rects = damagedPixels(damage, view_);
  }
  fullRedraw_ = false;
  invalid_.clear();
  if (rects.empty()) return;
  for (const SDL_Rect& clip : rects) {
    stage_->draw(d, clip);
    for (Overlay* o : overlays_) {
      SDL_RenderSetClipRect(renderer_, &clip);
      o->drawOverlay(renderer_, view_);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderFlush(renderer_);
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
  ++frames_;
}

}  // namespace plat::sdl
