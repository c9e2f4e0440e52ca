// Where the scene puts things. Everything hangs from the bottom edge of the
// content area: a place is (centerX + dx, contentH + dy).
#pragma once

#include <array>

#include "platform/display.h"

namespace game::layout {

// Cell centres by column and by row. The fifth and sixth columns stand 46
// apart, not 47; the digits sit a little right of and below the frame's
// squares on purpose, and the hit boxes follow the digits.
constexpr std::array<float, 6> kCellDx{-117, -70, -23, 24, 71, 117};
constexpr std::array<float, 6> kCellDy{-413, -366, -319, -272, -225, -178};

inline float cellDx(int cell) { return kCellDx[(cell - 1) % 6]; }
inline float cellDy(int cell) { return kCellDy[(cell - 1) / 6]; }

// Board frame and target box.
constexpr plat::Color kFrameColor{0.6f, 0.35f, 0.15f, 1};
constexpr float kFrameWidth = 2;
constexpr std::array<float, 7> kFrameDx{-142, -95, -48, -1, 46, 93, 140};
constexpr std::array<float, 7> kFrameDy{-440, -393, -346, -299, -252, -205, -158};
constexpr float kBoxLeft = -142, kBoxRight = 140, kBoxTop = -122, kBoxBottom = -56;

// Sound toggle, at the right end of the top row.
constexpr float kVonDx = 120, kVoffDx = 118, kToggleDy = -467;

// Top bar.
constexpr float kTopBarDy = -467;

// Instruction text between the board and the target box.
constexpr float kInstDy = -140;

// Targets: three rows of 7, 6 and 7 in the target box.
constexpr std::array<float, 7> kTargetRowDx{-123, -82, -41, 0, 41, 82, 123};
constexpr std::array<float, 6> kTargetMiddleDx{-103, -62, -21, 20, 61, 102};
constexpr float kTargetTopDy = -108, kTargetMiddleDy = -90, kTargetBottomDy = -70;

inline float targetDx(int k) {
  if (k <= 7) return kTargetRowDx[k - 1];
  if (k <= 13) return kTargetMiddleDx[k - 8];
  return kTargetRowDx[k - 14];
}
inline float targetDy(int k) {
  if (k <= 7) return kTargetTopDy;
  if (k <= 13) return kTargetMiddleDy;
  return kTargetBottomDy;
}

// Game clock, under the target box: label, minutes, seconds, hundredths.
constexpr float kClockDy = -42;
constexpr float kTimeLabelDx = -45, kMinDx = -10, kSecDx = 18, kMiliDx = 40;

// The dim backdrop behind the menus and dialogs.
constexpr float kOverlayDy = -300;

}  // namespace game::layout
