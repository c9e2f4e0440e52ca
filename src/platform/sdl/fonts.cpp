#include "platform/sdl/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace plat::sdl {
namespace {

constexpr const char* kFallbackFonts[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

bool readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

std::string lookUp(const std::string& family);

}  // namespace

std::string fontFileFor(const std::string& family) {
  // Loading a configuration scans the fonts: once per family and process.
  static std::map<std::string, std::string> known;
  if (auto it = known.find(family); it != known.end()) return it->second;
  std::string file = lookUp(family);
  known[family] = file;
  return file;
}

namespace {

std::string lookUp(const std::string& family) {
  std::string file;
  // A configuration of our own, destroyed after the one look-up: the shared
  // one of FcInit never gives back what it holds.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (config && pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
  }
  if (pattern) FcPatternDestroy(pattern);
  if (config) FcConfigDestroy(config);
  if (readable(file)) return file;
  for (const char* f : kFallbackFonts)
    if (readable(f)) return f;
  return file;
}

}  // namespace

FontLibrary::FontLibrary() { TTF_Init(); }

FontLibrary::~FontLibrary() {
  for (auto& [family, face] : open_)
    if (face.font) TTF_CloseFont(face.font);
  TTF_Quit();
}

FontLibrary& FontLibrary::shared() {
  static FontLibrary fonts;
  return fonts;
}

TTF_Font* FontLibrary::font(const std::string& family, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto it = open_.find(family);
  if (it == open_.end()) {
    const std::string file = fontFileFor(family);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && file != kFallbackFonts[0]) f = TTF_OpenFont(kFallbackFonts[0], pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    it = open_.emplace(family, Face{f, pixelSize}).first;
  }
  Face& face = it->second;
  if (face.font && face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0)
    face.size = pixelSize;
  return face.font && face.size == pixelSize ? face.font : nullptr;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

TextMeasurer::Size measureBlock(TTF_Font* font, const std::string& text) {
  if (!font) return {};
  auto lines = splitLines(text);
  int widest = 0;
  for (const auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
  }
  float height =
      float(TTF_FontHeight(font)) + float(lines.size() - 1) * float(TTF_FontLineSkip(font));
  return {float(widest), height};
}

namespace {

// Shaping a text costs microseconds and the game measures the same texts
// over and over, so measures are kept: the answer depends on nothing but the
// font, the size and the text. Short texts (digits, targets, the clock's
// numbers) are few and all kept; longer ones (labels, the instruction, the
// result panel's times, often seen once) only in a ring of the latest, so the
// memory they take stays the same however long the game runs.
class TtfMeasurer : public TextMeasurer {
 public:
  Size measure(const std::string& font, float size, const std::string& text) override {
    const int px = int(std::lround(size));
    if (text.size() > kShort) return measureLong(font, px, text);
    if (!face_ || px != facePx_ || font != faceFont_) {
      face_ = &known_[{font, px}];
      faceFont_ = font;
      facePx_ = px;
    }
    if (auto it = face_->find(text); it != face_->end()) return it->second;
    if (++kept_ > kMostShort) {
      for (auto& [f, texts] : known_) texts.clear();
      kept_ = 1;
    }
    Size s = measureBlock(fonts_.font(font, px), text);
    face_->emplace(text, s);
    return s;
  }

 private:
  static constexpr std::size_t kShort = 4, kMostShort = 4096, kLongKept = 64;
  static constexpr std::size_t kLongBytes = 64 * 1024;
  struct Long {
    std::size_t hash = 0;
    int px = 0;
    std::string font, text;
    Size size;
    std::size_t bytes() const { return sizeof(Long) + font.size() + text.size(); }
  };

  Size measureLong(const std::string& font, int px, const std::string& text) {
    const std::size_t hash = std::hash<std::string>{}(text);
    for (const Long& l : long_)
      if (l.hash == hash && l.px == px && l.text == text && l.font == font) return l.size;
    Long l{hash, px, font, text, measureBlock(fonts_.font(font, px), text)};
    // One that fills the room alone is measured afresh each time it is asked.
    if (l.bytes() > kLongBytes) return l.size;
    longBytes_ += l.bytes();
    long_.push_back(std::move(l));
    while (long_.size() > kLongKept || longBytes_ > kLongBytes) {
      longBytes_ -= long_.front().bytes();
      long_.pop_front();
    }
    return long_.back().size;
  }

  FontLibrary& fonts_ = FontLibrary::shared();
  std::map<std::pair<std::string, int>, std::unordered_map<std::string, Size>> known_;
  std::unordered_map<std::string, Size>* face_ = nullptr;  // the font and size last asked for
  std::string faceFont_;
  int facePx_ = 0;
  std::size_t kept_ = 0;
  std::deque<Long> long_;  // the latest last
  std::size_t longBytes_ = 0;
};

}  // namespace

std::shared_ptr<TextMeasurer> ttfTextMeasurer() {
  // One for the whole process: every headless stage in a test run shares the
  // open fonts.
  static std::shared_ptr<TextMeasurer> shared = std::make_shared<TtfMeasurer>();
  return shared;
}

}  // namespace plat::sdl
