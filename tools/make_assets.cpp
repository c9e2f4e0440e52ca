// Makes every picture and sound of the game into a folder:
//   make_assets <folder>
// The committed assets/ folder is its output; running it again gives the
// same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pictures.h"
#include "sounds.h"

namespace {

std::string withSuffix(const std::string& file, const std::string& suffix) {
  auto dot = file.rfind('.');
  return file.substr(0, dot) + suffix + file.substr(dot);
}

// Draws the picture afresh at the given scale rather than resizing another variant, and frees the
// surface whether or not saving worked.
bool savePicture(const tools::Picture& p, int scale, const std::string& path) {
  tools::Canvas canvas(p.width, p.height, scale);
  p.draw(canvas);
  SDL_Surface* s = canvas.toSurface(p.matte);
  if (!s) return false;
  bool ok = path.ends_with(".jpg") ? IMG_SaveJPG(s, path.c_str(), 88) == 0
                                   : IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path dir = argv[1];
  std::error_code ec;
  // An error here is not reported at once; it shows up as failed writes below.
  fs::create_directories(dir, ec);
  int failures = 0;
  for (const auto& p : tools::pictures()) {
    const std::pair<int, std::string> variants[] = {{1, ""}, {2, "@2x"}, {4, "@4x"}};
    for (const auto& [scale, suffix] : variants) {
      std::string path = (dir / withSuffix(p.file, suffix)).string();
      if (!savePicture(p, scale, path)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), SDL_GetError());
        ++failures;
      }
    }
  }
  for (const auto& s : tools::sounds()) {
    std::string wav = (dir / (s.file + ".wav")).string();
    std::string mp3 = (dir / s.file).string();
    // The WAV is only a stepping stone for the encoder. If writing it fails, encoding is skipped,
    // and it is removed in either case.
    if (!tools::writeWav(wav, s.samples) || !tools::encodeMp3(wav, mp3)) {
      std::fprintf(stderr, "cannot make %s (is lame installed?)\n", mp3.c_str());
      ++failures;
    }
    fs::remove(wav, ec);
  }
  // A failure does not stop the run: the other files are still made, and the exit code is 1. Wrong
  // usage gives 2.
  return failures == 0 ? 0 : 1;
}
