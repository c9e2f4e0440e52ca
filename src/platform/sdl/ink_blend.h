// Blends a text's ink (white, with coverage in alpha) in one colour onto a
// framebuffer, giving exactly the pixels SDL's software renderer gives for the
// tinted copy, at a fraction of its cost: SDL takes a generic path for a
// tinted, blended copy (some 5 ns a pixel), and a board of texts at 2x has
// some 200,000 of them.
//
// The rule is SDL's own, taken from its blitter: each colour and pixel format
// is first checked against SDL itself over every pair of coverage and
// underlying value, and a colour that does not match is left to SDL.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace plat::sdl {

class InkBlender {
 public:
  // Blends the ink (w x h coverage values, row by row) with its top-left
  // corner at (x, y) of the target, inside clip. False when this colour on
  // this target's format must go through SDL instead; nothing is drawn then.
  bool blend(SDL_Surface* target, const SDL_Rect& clip, const std::vector<Uint8>& ink, int w, int h,
             int x, int y, SDL_Color tint);

 private:
  struct Rule {
    bool exact = false;
    std::array<Uint8, 256> alpha{};               // coverage after the alpha tint
    std::array<std::array<Uint8, 256>, 3> ink{};  // r, g, b laid down at each coverage
  };
  const Rule& ruleFor(Uint32 format, SDL_Color tint);
  Rule derive(Uint32 format, SDL_Color tint) const;

  std::map<std::uint64_t, Rule> rules_;
  // What is left of the underlying value under coverage a: keep[a][d].
  std::vector<Uint8> keep_;
};

}  // namespace plat::sdl
