// The committed assets are what the generator makes, byte for byte, and
// every picture the game names comes with its "@2x" and "@4x" variants.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const char* const kPictures[] = {"background.jpg",   "bg_overlay.png",    "von.png",
                                 "voff.png",         "close.png",         "rules1.png",
                                 "pop-up-rules.png", "kestrivel_logo.png"};
const char* const kSounds[] = {"click.mp3", "tick.mp3", "tack.mp3", "solved.mp3"};

std::string variant(const std::string& file, const std::string& suffix) {
  auto dot = file.rfind('.');
  return file.substr(0, dot) + suffix + file.substr(dot);
}

TEST(SdlAssets, GeneratorRemakesTheCommittedFilesByteForByte) {
  std::string t = (fs::temp_directory_path() / "assets_XXXXXX").string();
  fs::path out = mkdtemp(t.data());
  std::string cmd = std::string(SWIPESUM_BINARY_DIR) + "/make_assets '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  std::set<std::string> made, committed;
  for (const auto& e : fs::directory_iterator(out)) made.insert(e.path().filename());
  for (const auto& e : fs::directory_iterator(SWIPESUM_ASSET_DIR))
    committed.insert(e.path().filename());
  EXPECT_EQ(made, committed);
  for (const std::string& f : made)
    EXPECT_TRUE(bytesOf(out / f) == bytesOf(fs::path(SWIPESUM_ASSET_DIR) / f)) << f << " differs";
  fs::remove_all(out);
}

TEST(SdlAssets, EveryPictureHasItsVariantsAtTwiceAndFourTimesTheSize) {
  const fs::path dir = SWIPESUM_ASSET_DIR;
  for (const char* name : kPictures) {
    SDL_Surface* base = IMG_Load((dir / name).c_str());
    ASSERT_NE(base, nullptr) << name;
    for (auto [suffix, k] : {std::pair{"@2x", 2}, std::pair{"@4x", 4}}) {
      SDL_Surface* v = IMG_Load((dir / variant(name, suffix)).c_str());
      ASSERT_NE(v, nullptr) << variant(name, suffix);
      EXPECT_EQ(v->w, base->w * k) << variant(name, suffix);
      EXPECT_EQ(v->h, base->h * k) << variant(name, suffix);
      SDL_FreeSurface(v);
    }
    if (std::string(name) == "background.jpg") {
      // Wide enough for a landscape screen (854 units), tall enough for the
      // tallest phones, 22:9 (783); the variants follow from the sizes above.
      EXPECT_GE(base->w, 854);
      EXPECT_GE(base->h, 783);
    }
    SDL_FreeSurface(base);
  }
  for (const char* s : kSounds) {
    std::string b = bytesOf(dir / s);
    ASSERT_GT(b.size(), 400u) << s;
    // An MP3 frame sync (after a possible ID3 tag) opens the file.
    std::size_t at =
        b.compare(0, 3, "ID3") == 0
            ? 10 + ((b[6] & 127) << 21 | (b[7] & 127) << 14 | (b[8] & 127) << 7 | (b[9] & 127))
            : 0;
    EXPECT_EQ(static_cast<unsigned char>(b[at]), 0xFF) << s;
    EXPECT_EQ(static_cast<unsigned char>(b[at + 1]) & 0xE0, 0xE0) << s;
  }
}

}  // namespace
