// A setter that leaves an object as it was damages nothing, so a clock or a
// board that sets the same text or colour again costs no redraw; any real
// change still damages the object's place.
#include <gtest/gtest.h>

#include <functional>

#include "platform/display.h"

namespace {

using plat::Color;
using plat::Display;
using plat::Obj;

TEST(PlatformQuietSetters, SameValueNoDamageNewValueDamage) {
  Display d(320, 480, 320, 480);
  Obj text = d.newText("12", 100, 100, "Arial", 20);
  Obj box = d.newRoundedRect(50, 50, 40, 20, 6);
  box->setFill({1, 1, 1, 0.2f});
  box->setStroke({0.6f, 0.35f, 0.15f, 1});
  box->setStrokeWidth(1);
  box->setRotation(45);
  struct Case {
    const char* what;
    std::function<void()> same, changed;
  } cases[] = {
      {"text", [&] { text->setText("12"); }, [&] { text->setText("14"); }},
      {"fill",
       [&] {
         box->setFill({1, 1, 1, 0.2f});
       },
       [&] {
         box->setFill({1, 1, 1, 0.3f});
       }},
      {"stroke",
       [&] {
         box->setStroke({0.6f, 0.35f, 0.15f, 1});
       },
       [&] {
         box->setStroke({0, 0.6f, 0, 1});
       }},
      {"stroke width", [&] { box->setStrokeWidth(1); }, [&] { box->setStrokeWidth(2); }},
      {"position", [&] { box->setPosition(50, 50); }, [&] { box->setPosition(51, 50); }},
      {"size", [&] { box->setSize(40, 20); }, [&] { box->setSize(40, 21); }},
      {"rotation", [&] { box->setRotation(45); }, [&] { box->setRotation(-45); }},
  };
  for (const Case& c : cases) {
    d.takeDamage();
    c.same();
    EXPECT_FALSE(d.changed()) << c.what;
    EXPECT_TRUE(d.takeDamage().empty()) << c.what;
    c.changed();
    EXPECT_TRUE(d.changed()) << c.what;
    EXPECT_FALSE(d.takeDamage().empty()) << c.what;
  }
}

TEST(PlatformQuietSetters, ChangeInsideWaitingDamageStaysCovered) {
  Display d(320, 480, 320, 480);
  Obj big = d.newRect(160, 240, 200, 200);
  Obj small = d.newRect(160, 240, 10, 10);
  d.takeDamage();
  big->setFill({1, 0, 0, 1});
  small->setFill({0, 1, 0, 1});  // inside big's region: nothing more to note
  auto damage = d.takeDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_TRUE(damage[0].contains(155, 235));
  EXPECT_TRUE(damage[0].contains(165, 245));
}

}  // namespace
