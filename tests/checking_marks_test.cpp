// The outline a solving segment leaves on the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checking_board.h"

namespace {

using checking_test::Board;
using checking_test::segment;

// The sampled rows fix where the stroke colour changes by segment index: 1, 5 and 7 take this
// green, 8 and 12 take kLater, and the samples from 13 up take kSolvedColor.
constexpr plat::Color kEarly{0, 0.6f, 0, 1};
constexpr plat::Color kLater{0, 0.7f, 0, 1};
constexpr plat::Color kSolved = game::kSolvedColor;

// Walks the whole draw order, so a rounded rectangle that is no mark would be counted too. The
// exact counts below rely on a new Board having none of its own.
int roundedRectsShown(const Board& b) {
  int n = 0;
  for (const auto* o : b.g.p.display.drawOrder()) n += o->kind() == plat::Kind::RoundedRect;
  return n;
}

// One expected outline. Straight marks reach 12 units past the end centres: hv12 joins centres 47
// apart, giving 47 + 24 = 71, while hv56 spans 46 and gives 70. Diagonal widths follow the column
// distance times the square root of 2, plus 30: d411 gives 66.47 + 30 = 96.47.
struct Mark {
  const char* name;
  int index;  // 0: not checked
  float dx, dy, w, h, rotation;
  plat::Color stroke;
};

// Centres relative to (centerX, contentH).
const std::vector<Mark> kMarks = {
    {"hv12", 1, -93.5f, -413, 71, 24, 0, kEarly},
    {"hv24", 7, -23, -413, 118, 24, 0, kEarly},
    {"hv25", 8, 0.5f, -413, 165, 24, 0, kLater},
    {"hv36", 12, 47, -413, 164, 24, 0, kLater},
    {"hv45", 13, 47.5f, -413, 71, 24, 0, kSolved},
    {"hv56", 15, 94, -413, 70, 24, 0, kSolved},
    {"hv16", 5, 0, -413, 258, 24, 0, kEarly},
    {"vh17", 91, -117, -389.5f, 71, 24, 90, kSolved},
    {"vh131", 95, -117, -295.5f, 259, 24, 90, kSolved},
    {"vh636", 0, 117, -295.5f, 259, 24, 90, kSolved},
    {"d512", 181, 94, -389.5f, 95.05f, 22, 45, kSolved},
    {"d411", 0, 47.5f, -389.5f, 96.47f, 22, 45, kSolved},
    {"d136", 0, 0, -295.5f, 360.93f, 22, 45, kSolved},
    {"d2532", 235, -93.5f, -201.5f, 96.47f, 22, 45, kSolved},
    {"s27", 236, -93.5f, -389.5f, 96.47f, 22, -45, kSolved},
    {"s1217", 0, 94, -342.5f, 95.05f, 22, -45, kSolved},
    {"s631", 0, 0, -295.5f, 360.93f, 22, -45, kSolved},
    {"s3035", 290, 94, -201.5f, 95.05f, 22, -45, kSolved},
};

TEST(CheckingMarks, GeometryAndStyleOfEachFamily) {
  for (const Mark& m : kMarks) {
    SCOPED_TRACE(m.name);
    Board b;
    const int i = segment(m.name);
    ASSERT_NE(i, 0);
    if (m.index) {
      EXPECT_EQ(i, m.index);
    }
    // The only target gets the segment's own sum, so the swipe must solve it; a swipe that solves
    // nothing leaves no outline to measure.
    b.setTargets({b.sumOf(m.name)});
    b.swipe(m.name);
    ASSERT_TRUE(b.g.objNumIsSolved[1]);
    // Stops the case here if there is no outline, because the checks below read through this
    // handle.
    ASSERT_TRUE(b.shown(b.g.rect[i]));
    EXPECT_TRUE(b.g.recta[i]);
    const plat::Obj& r = b.g.rect[i];
    EXPECT_EQ(r->kind(), plat::Kind::RoundedRect);
    // 160 and 570 are the board's centerX and contentH, so hv12 is centred at 160 - 93.5 = 66.5
    // and 570 - 413 = 157.
    EXPECT_NEAR(r->x(), 160 + m.dx, 0.01);
    EXPECT_NEAR(r->y(), 570 + m.dy, 0.01);
    EXPECT_NEAR(r->width(), m.w, 0.01);
    EXPECT_NEAR(r->height(), m.h, 0.01);
    EXPECT_EQ(r->rotation(), m.rotation);
    EXPECT_EQ(r->cornerRadius(), 12);
    EXPECT_EQ(r->strokeWidth(), 1);
    EXPECT_EQ(r->fill(), (plat::Color{1, 1, 1, 0.05f}));
    EXPECT_EQ(r->stroke(), m.stroke);
    EXPECT_EQ(roundedRectsShown(b), 1);
  }
}

TEST(CheckingMarks, EveryColumnMarkOfOneLengthIsEquallyWide) {
  Board b;
  const auto& t = game::segmentTable();
  // Indices 91 to 180 are the column segments, 15 in each of six columns; vh17 is the first and
  // d512 at 181 starts the diagonals.
  for (int i = 91; i <= 180; ++i) {
    // Rows are 47 apart, so two cells give 47 + 24 = 71 and six give 235 + 24 = 259.
    const float expected = 47.0f * float(t[i].cells.size() - 1) + 24;
    EXPECT_FLOAT_EQ(game::markGeometry(b.g, i).w, expected) << t[i].name;
  }
}

TEST(CheckingMarks, NestedAndCrossingMarksBothShowTheLaterOnTop) {
  struct Pair {
    const char* first;
    const char* second;
  };
  // hv12 lies inside hv13, and each of the other pairs shares one cell, so the two outlines
  // overlap on the board.
  for (const Pair p : {Pair{"hv12", "hv13"}, Pair{"hv13", "vh214"}, Pair{"vh214", "s38"}}) {
    SCOPED_TRACE(std::string(p.first) + " then " + p.second);
    Board b;
    b.setTargets({b.sumOf(p.first), b.sumOf(p.second)});
    b.swipe(p.first);
    b.swipe(p.second);
    const plat::Obj& a = b.g.rect[segment(p.first)];
    const plat::Obj& c = b.g.rect[segment(p.second)];
    ASSERT_TRUE(b.shown(a));
    ASSERT_TRUE(b.shown(c));
    // A higher draw index means drawn later, hence on top.
    EXPECT_GT(b.drawIndex(c), b.drawIndex(a));
    // Marks lie over the digits they outline.
    for (int cell : game::segmentTable()[segment(p.first)].cells)
      EXPECT_GT(b.drawIndex(a), b.drawIndex(b.g.disp[cell]));
    EXPECT_EQ(roundedRectsShown(b), 2);
  }
}

TEST(CheckingMarks, OnlyASolvingSwipeDrawsAMark) {
  struct NoMark {
    const char* what;
    std::vector<int> targets;
    std::vector<std::vector<int>> swipes;
    int marks;
  };
  // hv12 = 8, hv23 = 9 and hv1011 = 8 with the default digits.
  const std::vector<NoMark> cases = {
      {"sum of no target", {9}, {{1, 2}}, 0},
      {"sum of a solved target only", {8}, {{1, 2}, {10, 11}}, 1},
      {"no segment", {16}, {{1, 2, 3, 9}}, 0},
      {"a used segment again, its sum still wanted", {8, 8}, {{1, 2}, {1, 2}}, 1},
  };
  // In the second case hv12 solves the only 8 and hv1011 finds none left, so one mark stays. In
  // the last, the second 8 is still open, yet repeating hv12 must not solve it.
  for (const NoMark& c : cases) {
    SCOPED_TRACE(c.what);
    Board b;
    b.setTargets(c.targets);
    for (const auto& s : c.swipes) {
      // Cells are selected one by one because a set such as 1, 2, 3, 9 is no straight line and
      // could not come from a drag.
      for (int cell : s) b.select({cell});
      game::checkInput(b.g, b.g.puzzleSerial);
    }
    EXPECT_EQ(roundedRectsShown(b), c.marks);
    // The recta flags are kept apart from the drawn objects, so both counts have to agree.
    int flags = 0;
    for (int i = 1; i <= game::kSegments; ++i) flags += b.g.recta[i];
    EXPECT_EQ(flags, c.marks);
  }
}

}  // namespace
