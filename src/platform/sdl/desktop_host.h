// The extension point of the desktop loop for the native pop-ups (web view,
// text field) that live beside the stage rather than in it.
//
// An Overlay registered with the host is served on every turn of the loop:
//  - handleEvent() sees each SDL event before the game does; returning true
//    swallows it (a click that focuses the text field, SDL text input);
//  - poll() runs once per turn, after the events (pump GTK here);
//  - pollWaitMs() bounds how long the loop may sleep while the overlay needs
//    servicing (-1: no bound), so a web view keeps loading while the game is
//    idle;
//  - drawOverlay() draws above the stage into the window's renderer, with the
//    clip already set to the region being redrawn. An overlay that changes
//    its picture asks for a redraw with DesktopHost::invalidate().
#pragma once

#include <SDL.h>

#include <string>

#include "platform/display.h"
#include "platform/sdl/view.h"

namespace plat {
class Platform;
}

namespace plat::sdl {

class StageRenderer;

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool handleEvent(const SDL_Event&) { return false; }
  virtual void poll() {}
  virtual int pollWaitMs() const { return -1; }
  virtual void drawOverlay(SDL_Renderer*, const View&) {}
};

class DesktopHost {
 public:
  virtual ~DesktopHost() = default;
  virtual SDL_Window* window() = 0;
  // Null until the Platform is built (services are made before it).
  virtual Platform* platform() = 0;
  virtual const View& view() const = 0;
  // Draws texts with the stage's own font and cache (valid inside drawOverlay).
  virtual StageRenderer& stageRenderer() = 0;
  // Registration is by pointer; an overlay removes itself before it dies.
  virtual void addOverlay(Overlay* o) = 0;
  virtual void removeOverlay(Overlay* o) = 0;
  // Asks for a redraw of a content rectangle at the next frame.
  virtual void invalidate(const Rect& contentRect) = 0;
  virtual void printLine(const std::string& line) = 0;  // the console
};

}  // namespace plat::sdl
