/*
 * Builds small display trees and checks what the display reports about them: draw order, objects
 * at a point, bounds, text and image sizes, damage, and the state of handles whose object is gone.
 * Each DisplayTest case starts with an empty display from the fixture. The damage checks drain the
 * record with takeDamage, make one change and take it again, so that only this change is seen. The
 * image test has its own fixture, which writes tiny files to a temporary directory, and its own
 * display pointed at that directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display.h"

using namespace plat;

namespace {

struct DisplayTest : ::testing::Test {
  Display display{320, 480, 640, 960};

  std::vector<const DisplayObject*> order() const { return display.drawOrder(); }
};

TEST_F(DisplayTest, CreationOrderIsDrawOrderAndGroupsDrawAtTheirPlace) {
  Obj a = display.newRect(10, 10, 5, 5);
  GroupObj g = display.newGroup();
  Obj b = display.newRect(20, 20, 5, 5);
  Obj inG = display.newRect(30, 30, 5, 5, g.get());
  Obj c = display.newRect(40, 40, 5, 5);
  // The group took its place between a and b when it was made, so inG is drawn before b although b
  // is older. The group itself is not listed.
  EXPECT_EQ(order(), (std::vector<const DisplayObject*>{a.get(), inG.get(), b.get(), c.get()}));

  g->insert(c);  // moves c to the end of the group
  EXPECT_EQ(order(), (std::vector<const DisplayObject*>{a.get(), inG.get(), c.get(), b.get()}));
  EXPECT_EQ(c->parent(), g.get());

  // Topmost first. The point is inside inG and misses c, which starts at 37.5.
  std::vector<Obj> hits = display.objectsAt(30, 30);
  ASSERT_EQ(hits.size(), 2u);  // the child above its group
  EXPECT_EQ(hits[0], inG);
  EXPECT_EQ(hits[1].get(), g.get());
}

TEST_F(DisplayTest, PlacedByCentreAndLinesByEndPoints) {
  Obj r = display.newRect(100, 50, 40, 20);
  Rect b = r->bounds();
  EXPECT_EQ(b.x, 80);
  EXPECT_EQ(b.y, 40);
  EXPECT_EQ(b.w, 40);
  EXPECT_EQ(b.h, 20);

  Obj l = display.newLine(10, 100, 50, 100);
  EXPECT_EQ(l->x(), 30);
  // The centre goes from 30 to 40, so both ends shift by 10: 10 to 20 and 50 to 60.
  l->setPosition(40, 110);  // moves both ends
  EXPECT_EQ(l->x1(), 20);
  EXPECT_EQ(l->x2(), 60);
  EXPECT_EQ(l->y1(), 110);
  EXPECT_TRUE(l->bounds().contains(20, 110));
}

TEST_F(DisplayTest, TextIsMeasuredAndRemeasuredAroundItsCentre) {
  Obj t = display.newText("88", 160, 100, "Arial", 20);
  float w = t->width();
  EXPECT_GT(w, 0);
  EXPECT_GT(t->height(), 0);
  t->setText("8888");
  EXPECT_FLOAT_EQ(t->width(), 2 * w);
  // The centre stays at 160, so text of twice the width grows equally to both sides and its left
  // edge moves.
  EXPECT_FLOAT_EQ(t->bounds().x, 160 - t->width() / 2);
  float oneLine = t->height();
  // The width is that of the widest line, so the short second line adds height only.
  t->setText("8888\n88");
  EXPECT_FLOAT_EQ(t->width(), 2 * w);
  EXPECT_FLOAT_EQ(t->height(), 2 * oneLine);

  struct Fixed : TextMeasurer {
    Size measure(const std::string&, float, const std::string&) override { return {7, 3}; }
  };
  display.setTextMeasurer(std::make_shared<Fixed>());  // texts already made follow
  EXPECT_EQ(t->width(), 7);
}

TEST_F(DisplayTest, RemoveTakesTheObjectOffAndClearsTheVariable) {
  Obj a = display.newRect(10, 10, 5, 5);
  Obj copy = a;
  // Takes the handle by reference and nulls it. The copy still owns the object, which lives on
  // marked as removed.
  display.remove(a);
  EXPECT_EQ(a, nullptr);
  EXPECT_TRUE(copy->removed());
  EXPECT_TRUE(order().empty());

  display.remove(a);     // already cleared: nothing
  display.remove(copy);  // the stale copy: nothing more, cleared too
  EXPECT_EQ(copy, nullptr);
  Obj none;
  display.remove(none);
}

TEST_F(DisplayTest, StaleHandleStaysSafeAndInert) {
  Obj a = display.newRect(10, 10, 20, 20);
  a->setTouchListener([](const TouchEvent&) { return true; });
  Obj stale = a;
  display.remove(a);
  // Empties the record of the creation and the removal, so changed() below answers for the stale
  // calls alone.
  display.takeDamage();
  stale->setPosition(50, 50);
  stale->setFill({1, 0, 0, 1});
  stale->setVisible(true);
  EXPECT_FALSE(display.changed());
  EXPECT_FALSE(stale->shownOnStage());
  EXPECT_FALSE(stale->hasTouchListener());
  EXPECT_TRUE(display.objectsAt(50, 50).empty());

  GroupObj g = display.newGroup();
  GroupObj staleGroup = g;
  Obj child = display.newRect(1, 1, 1, 1, g.get());
  display.remove(g);
  EXPECT_TRUE(child->removed());
  Obj late = display.newRect(1, 1, 1, 1, staleGroup.get());
  EXPECT_TRUE(late->removed());  // made inside a removed group: inert from the start
  EXPECT_TRUE(order().empty());
  // Removing g nulled that handle, so this drops the last one the test holds on the group, while
  // child and late are still held.
  staleGroup.reset();
  EXPECT_EQ(child->parent(), nullptr);  // never left pointing at a freed group
}

TEST_F(DisplayTest, HandlesOutliveTheDisplay) {
  Obj kept;
  {
    // Destroyed at the end of this block while `kept` lives on, so the calls after it have to work
    // without a display.
    Display d(320, 480, 320, 480);
    kept = d.newText("x", 1, 1, "Arial", 10);
  }
  kept->setPosition(5, 5);
  kept->setText("longer");
  EXPECT_TRUE(kept->removed());
  EXPECT_EQ(kept->parent(), nullptr);
}

TEST_F(DisplayTest, VisibilityFollowsEveryGroupAbove) {
  GroupObj outer = display.newGroup();
  GroupObj inner = display.newGroup(outer.get());
  Obj o = display.newRect(10, 10, 5, 5, inner.get());
  EXPECT_TRUE(o->shownOnStage());
  outer->setVisible(false);
  EXPECT_FALSE(o->shownOnStage());
  // visible() is the object's own flag; shownOnStage() also asks every group above it.
  EXPECT_TRUE(o->visible());
  EXPECT_TRUE(order().empty());
}

TEST_F(DisplayTest, DamageHoldsOldAndNewBounds) {
  Obj a = display.newRect(50, 50, 10, 10);
  display.takeDamage();
  EXPECT_FALSE(display.changed());

  a->setPosition(200, 300);
  EXPECT_TRUE(display.changed());
  std::vector<Rect> d = display.takeDamage();
  // Captures d by reference, so each later assignment to d changes what it checks.
  auto covers = [&](float x, float y) {
    for (const Rect& r : d)
      if (r.contains(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(covers(45, 45));
  EXPECT_TRUE(covers(205, 305));
  // Lies between the old and the new place. One rectangle around both would span 45 to 205 by 45
  // to 305 and contain it, so the two must stay separate.
  EXPECT_FALSE(covers(120, 170));

  a->setVisible(false);
  d = display.takeDamage();
  EXPECT_TRUE(covers(200, 300));
  a->setFill({1, 0, 0, 1});  // a hidden object's change shows nowhere
  EXPECT_TRUE(display.takeDamage().empty());
  a->setVisible(true);
  display.takeDamage();
  display.remove(a);
  d = display.takeDamage();
  EXPECT_TRUE(covers(200, 300));
}

TEST_F(DisplayTest, DamageNobodyTakesStaysSmallAndCoversEveryChange) {
  Obj a = display.newRect(10, 10, 4, 4);
  // Below 300 both remainders equal i, so the object passes through (0, 0), (150, 150) and (299,
  // 299), the points checked below. Rectangles may be merged to stay within 64, but none of these
  // places may be lost.
  for (int i = 0; i < 5000; ++i) a->setPosition(float(i % 300), float(i % 470));
  std::vector<Rect> d = display.takeDamage();
  EXPECT_LE(d.size(), 64u);
  for (float x : {0.0f, 150.0f, 299.0f}) {
    bool covered = false;
    for (const Rect& r : d) covered = covered || r.contains(x, x);
    EXPECT_TRUE(covered) << x;
  }
}

struct ImageFiles : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's directory,
  // which TearDown deletes whole.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("images-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

TEST_F(ImageFiles, NaturalSizeFromTheFileHeader) {
  write("a.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                  'I',  'H', 'D', 'R', 0,    0,    0x01, 0x40, 0, 0, 0, 0x30});
  // SOI, an APP0 segment to skip, then a progressive frame header.
  write("b.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    'J',  'F', 0xFF, 0xFF, 0xC2,
                  0,    11,   8,    0x01, 0xE0, 0x02, 0x80, 1,   1,    0x11, 0});
  write("c.png", {'n', 'o', 't'});
  Display display(320, 480, 320, 480);
  std::vector<std::string> warnings;
  display.setAssetDir(dir.string());
  display.setLogger([&](const std::string& l) { warnings.push_back(l); });
  struct Case {
    std::string file;
    float w, h;
    bool warned;
  } cases[] = {{"a.png", 320, 48, false},
               {"b.jpg", 640, 480, false},
               {"c.png", 0, 0, true},
               {"missing.png", 0, 0, true}};
  for (const Case& c : cases) {
    // Cleared for each case, so a warning can only come from the file about to be loaded.
    warnings.clear();
    // An unreadable or missing file still gives an object, with size 0 by 0, its file name kept
    // and a warning logged.
    Obj img = display.newImage(c.file, 160, 240);
    EXPECT_EQ(img->width(), c.w) << c.file;
    EXPECT_EQ(img->height(), c.h) << c.file;
    EXPECT_EQ(img->file(), c.file);
    EXPECT_EQ(!warnings.empty(), c.warned) << c.file;
  }
}

}  // namespace
