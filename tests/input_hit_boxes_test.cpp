// Which cell a point falls in: open squares of 36 units around the centres,
// with gaps of 11 units (10 between the last two columns) that belong to none.
#include <gtest/gtest.h>

#include "support/input_board.h"

namespace {

using input_test::Board;

TEST(InputHitBoxes, EveryCentreAndEveryPointJustInsideGivesItsCell) {
  Board b;
  for (int n = 1; n <= game::kCells; ++n) {
    float x = b.g.x[n], y = b.g.y[n];
    EXPECT_EQ(game::cellAt(b.g, x, y), n);
    for (auto [dx, dy] : {std::pair{-17.9f, 0.f},
                          {17.9f, 0.f},
                          {0.f, -17.9f},
                          {0.f, 17.9f},
                          {-17.9f, -17.9f},
                          {17.9f, 17.9f}})
      EXPECT_EQ(game::cellAt(b.g, x + dx, y + dy), n) << "cell " << n << " +" << dx << "," << dy;
  }
}

TEST(InputHitBoxes, PointsExactlyEighteenAwayAreOutside) {
  Board b;
  for (int n = 1; n <= game::kCells; ++n) {
    float x = b.g.x[n], y = b.g.y[n];
    EXPECT_EQ(game::cellAt(b.g, x - 18, y), 0) << n;
    EXPECT_EQ(game::cellAt(b.g, x + 18, y), 0) << n;
    EXPECT_EQ(game::cellAt(b.g, x, y - 18), 0) << n;
    EXPECT_EQ(game::cellAt(b.g, x, y + 18), 0) << n;
  }
}

// Across one row and one column, relative to the centre line and the bottom
// edge: where each box begins and ends and the gap after it.
TEST(InputHitBoxes, SpansAndGapsAlongARowAndAColumn) {
  Board b;
  const float cx = b.g.centerX, h = b.g.contentH;
  const float rowY = h - 319;  // row 2: cells 13 to 18
  struct Case {
    float dx;
    int cell;
  };
  for (auto [dx, cell] : std::initializer_list<Case>{
           {-135.5f, 0}, {-134.5f, 13}, {-99.5f, 13}, {-99, 0},   {-93.5f, 0},  {-88, 0},
           {-87.5f, 14}, {-52.5f, 14},  {-52, 0},     {-41, 0},   {-40.5f, 15}, {-5.5f, 15},
           {-5, 0},      {0, 0},        {6, 0},       {6.5f, 16}, {41.5f, 16},  {42, 0},
           {53, 0},      {53.5f, 17},   {88.5f, 17},  {89, 0},    {94, 0},      {99, 0},
           {99.5f, 18},  {134.5f, 18},  {135, 0},     {150, 0}})
    EXPECT_EQ(game::cellAt(b.g, cx + dx, rowY), cell) << "dx " << dx;

  const float columnX = cx + 24;  // column 3: cells 4 to 34
  for (auto [dy, cell] : std::initializer_list<Case>{
           {-431, 0},     {-430.5f, 4},  {-395.5f, 4},  {-395, 0}, {-389.5f, 0},  {-384, 0},
           {-383.5f, 10}, {-348.5f, 10}, {-348, 0},     {-337, 0}, {-336.5f, 16}, {-301, 0},
           {-290, 0},     {-289.5f, 22}, {-254, 0},     {-243, 0}, {-242.5f, 28}, {-207, 0},
           {-196, 0},     {-195.5f, 34}, {-160.5f, 34}, {-160, 0}})
    EXPECT_EQ(game::cellAt(b.g, columnX, h + dy), cell) << "dy " << dy;
}

TEST(InputHitBoxes, PointsOffTheBoardAndInTheFrameMarginsBelongToNoCell) {
  Board b;
  const float cx = b.g.centerX, h = b.g.contentH;
  for (auto [x, y] : {std::pair{cx, h - 100},
                      {cx, h - 467},
                      {0.f, 0.f},
                      {cx - 200, h - 413},
                      {cx + 200, h - 178},
                      {cx - 117, h - 440},
                      {cx + 117, h - 150},
                      // a gap crossing: between four boxes at once
                      {cx - 93.5f, h - 389.5f},
                      {cx + 94, h - 201.5f}})
    EXPECT_EQ(game::cellAt(b.g, x, y), 0) << x << "," << y;
}

}  // namespace
