// Frames of the board in the window's renderer (SDL's software renderer on
// a framebuffer of the window's pixel format): the whole board at 1x and 2x,
// and a frame of play with the clock running, which redraws only what the
// ticks damaged.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "../tests/support/game_harness.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/stage_renderer.h"
#include "targets.h"

namespace {

using testsupport::GameHarness;

// A framebuffer at `scale` pixels a content unit, drawn by the stage renderer.
struct Framebuffer {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  plat::sdl::StageRenderer* stage;
  plat::sdl::View view;

  Framebuffer(const plat::Platform& p, int scale) {
    const plat::Display& d = p.display;
    const int w = d.contentWidth() * scale, h = d.contentHeight() * scale;
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    stage = new plat::sdl::StageRenderer(renderer, d.assetDir(), p.config.imageSuffixes, surface);
    view = plat::sdl::View::letterbox(d.contentWidth(), d.contentHeight(), w, h);
    stage->setView(view);
  }
  ~Framebuffer() {
    delete stage;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Kept out of line, so a profile can take the frame alone.
  [[gnu::noinline]] void draw(const plat::Display& d, const SDL_Rect& clip) {
    stage->draw(d, clip);
    // The software renderer queues its work until a flush.
    SDL_RenderFlush(renderer);
  }
  SDL_Rect all() const { return {0, 0, view.pixelW, view.pixelH}; }
};

void BM_BoardFrame(benchmark::State& state) {
  GameHarness gh;
  gh.toBoard();
  game::pauseClock(gh.game());
  Framebuffer fb(gh.p(), int(state.range(0)));
  fb.draw(gh.p().display, fb.all());  // the first frame fills the caches
  for (auto _ : state) fb.draw(gh.p().display, fb.all());
}
BENCHMARK(BM_BoardFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
benchfig::HeldTo frame1("BM_BoardFrame/1", {"whole board frame at 1x (320 x 568)", -1, "ms"});
benchfig::HeldTo frame2("BM_BoardFrame/2", {"whole board frame at 2x (640 x 1136)", 1, "ms"});

// What the window does each 1/60 s while the clock runs: the ticks due, then
// a redraw and flush of the damaged pixels only.
void BM_PlayFrame(benchmark::State& state) {
  GameHarness gh;
  gh.toBoard();
  plat::Display& d = gh.p().display;
  Framebuffer fb(gh.p(), int(state.range(0)));
  fb.draw(d, fb.all());
  d.takeDamage();
  // A second of ticks first: every clock text has its picture by then.
  for (int i = 0; i < 60; ++i) {
    gh.h.advance(17);
    for (const SDL_Rect& r : plat::sdl::damagedPixels(d.takeDamage(), fb.view)) fb.draw(d, r);
  }
  for (auto _ : state) {
    gh.h.advance(17);
    for (const SDL_Rect& r : plat::sdl::damagedPixels(d.takeDamage(), fb.view)) fb.draw(d, r);
  }
}
BENCHMARK(BM_PlayFrame)->Arg(2)->Unit(benchmark::kMicrosecond);
benchfig::HeldTo play2("BM_PlayFrame/2", {"frame of play at 2x, clock running", -1, "us"});

}  // namespace
