#include "config.h"

#include <cstdint>

namespace {

constexpr int kMinWidth = 320, kMinHeight = 480;
constexpr int kFramesPerSecond = 60;

// Ceiling of a / b for a >= 0, b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

}  // namespace

// The screen's aspect (h / w) is compared with 1.5 and the sides are rounded
// up in whole numbers: a double gets sizes such as 201 x 240 wrong
// (480 * 201 / 240 is 402 exactly, but not in binary floating point).
plat::ContentConfig contentConfig(int pixelWidth, int pixelHeight) {
  plat::ContentConfig c;
  c.fps = kFramesPerSecond;
  c.imageSuffixes = {{"@2x", 1.5}, {"@4x", 3.0}};
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    c.width = kMinWidth;
    c.height = kMinHeight;
    return c;
  }
  const std::int64_t w = pixelWidth, h = pixelHeight;
  c.width = h * 2 > w * 3 ? kMinWidth : int(ceilDiv(kMinHeight * w, h));
  c.height = h * 2 < w * 3 ? kMinHeight : int(ceilDiv(kMinWidth * h, w));
  return c;
}
