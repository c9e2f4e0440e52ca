// Fonts by family name, as the game names them ("Arial"), resolved once
// through fontconfig to a file SDL_ttf can open, and opened once per pixel
// size. The window, the PNG renderer and the headless backend's measurer all
// use these, so a text's bounds agree everywhere.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace plat::sdl {

// The file fontconfig picks for a family, or the Liberation Sans file when
// fontconfig finds nothing usable.
std::string fontFileFor(const std::string& family);

// One open font per family, set to the size asked for: a face costs some
// 200 kB, and the game asks for a dozen sizes in content units and as many
// in pixels. A face set to a size measures and draws exactly as one opened at
// it.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The one the window's renderer and measurer share.
  static FontLibrary& shared();

  // Null when no font file can be opened at all. Valid at that size until
  // the next call.
  TTF_Font* font(const std::string& family, int pixelSize);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  std::map<std::string, Face> open_;
};

// The lines of a text block, split at "\n".
std::vector<std::string> splitLines(const std::string& text);

// A block's size in pixels at a pixel size: the widest line, and one font
// height plus one line skip per further line.
TextMeasurer::Size measureBlock(TTF_Font* font, const std::string& text);

// Measures with the real font at the size in content units.
std::shared_ptr<TextMeasurer> ttfTextMeasurer();

}  // namespace plat::sdl
