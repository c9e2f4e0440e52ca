#include <gtest/gtest.h>

#include "config.h"

namespace {

struct Case {
  int pixelW, pixelH, contentW, contentH;
};

void expectArea(const Case& c) {
  const auto cfg = contentConfig(c.pixelW, c.pixelH);
  EXPECT_EQ(cfg.width, c.contentW) << c.pixelW << " x " << c.pixelH;
  EXPECT_EQ(cfg.height, c.contentH) << c.pixelW << " x " << c.pixelH;
}

TEST(ContentArea, PhoneShapesRoundUp) {
  for (const Case& c : std::initializer_list<Case>{
           {1080, 1920, 320, 569},  // 568.89: rounded up, not down
           {750, 1334, 320, 570},
           {1080, 2340, 320, 694},
           {1200, 1920, 320, 512},
           {640, 960, 320, 480},  // exactly 1.5: both formulas meet
           {768, 1024, 360, 480},
           {1000, 1000, 480, 480},
           {1920, 1080, 854, 480},  // landscape takes the same rule
       })
    expectArea(c);
}

// Sizes whose quotient is whole but not in binary floating point: 480 / (h / w)
// lands just above the whole number, and rounding up then adds one.
TEST(ContentArea, ExactWhereFloatingPointRoundsWrongly) {
  for (const Case& c : std::initializer_list<Case>{
           {201, 240, 402, 480},
           {104, 120, 416, 480},
           {117, 135, 416, 480},
       })
    expectArea(c);
}

TEST(ContentArea, JustEitherSideOfOneAndAHalf) {
  for (const Case& c : std::initializer_list<Case>{
           {641, 960, 321, 480},    // a little wide: 320.5 rounded up
           {639, 960, 320, 481},    // a little tall: 480.75 rounded up
           {1366, 2049, 320, 480},  // exactly 1.5 at an odd size
       })
    expectArea(c);
}

TEST(ContentArea, NeverBelowTheMinimum) {
  for (int w = 1; w <= 400; w += 3) {
    for (int h = 1; h <= 700; h += 7) {
      const auto cfg = contentConfig(w, h);
      ASSERT_GE(cfg.width, 320) << w << " x " << h;
      ASSERT_GE(cfg.height, 480) << w << " x " << h;
      // One side always sits at its minimum.
      ASSERT_TRUE(cfg.width == 320 || cfg.height == 480) << w << " x " << h;
    }
  }
  for (auto [w, h] : {std::pair{0, 0}, {0, 960}, {640, 0}, {-5, 100}}) {
    const auto cfg = contentConfig(w, h);
    EXPECT_EQ(cfg.width, 320);
    EXPECT_EQ(cfg.height, 480);
  }
}

TEST(ContentArea, FrameRateAndImageSuffixes) {
  const auto cfg = contentConfig(1080, 1920);
  EXPECT_EQ(cfg.fps, 60);
  ASSERT_EQ(cfg.imageSuffixes.size(), 2u);
  EXPECT_EQ(cfg.imageSuffixes[0].suffix, "@2x");
  EXPECT_EQ(cfg.imageSuffixes[0].fromScale, 1.5);
  EXPECT_EQ(cfg.imageSuffixes[1].suffix, "@4x");
  EXPECT_EQ(cfg.imageSuffixes[1].fromScale, 3.0);
}

}  // namespace
