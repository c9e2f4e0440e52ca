#include <algorithm>
#include <array>

#include "platform/display.h"

namespace plat {
namespace {

// Advance widths of Liberation Sans (metric twin of Arial) in thousandths of
// the font size, for printable ASCII from the blank up.
constexpr std::array<short, 95> kWidths = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @..O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p..~

// Line advance of the font, in font sizes.
constexpr float kLineHeight = 1.149f;

class ApproximateMeasurer : public TextMeasurer {
 public:
  Size measure(const std::string&, float size, const std::string& text) override {
    float widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned char c = text[i];
      if (c == '\n') {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
      } else if (c >= 0x20 && c < 0x7f) {
        line += kWidths[c - 0x20];
      } else if ((c & 0xC0) != 0x80) {
        line += 556;  // the first byte of any other character: a digit's width
      }
    }
    widest = std::max(widest, line);
    return {widest * size / 1000, lines * kLineHeight * size};
  }
};

}  // namespace

std::shared_ptr<TextMeasurer> approximateTextMeasurer() {
  static auto shared = std::make_shared<ApproximateMeasurer>();
  return shared;
}

}  // namespace plat
