// The desktop text field's editing rules, on a display list of its own: what
// the listener hears, in which order, and when editing ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/text_field.h"

namespace {

using plat::TextFieldEvent;
using plat::TextFieldPhase;
using plat::sdl::TextFieldEditor;

const char* phaseName(TextFieldPhase p) {
  switch (p) {
    case TextFieldPhase::Began:
      return "began";
    case TextFieldPhase::Editing:
      return "editing";
    case TextFieldPhase::Submitted:
      return "submitted";
    case TextFieldPhase::Ended:
      return "ended";
  }
  return "?";
}

// One line per event: phase, text and, while editing, what changed.
std::string describe(const TextFieldEvent& ev) {
  std::string s = std::string(phaseName(ev.phase)) + " [" + ev.text + "]";
  if (ev.phase == TextFieldPhase::Editing)
    s += " +[" + ev.newCharacters + "] was [" + ev.oldText + "] at " +
         std::to_string(ev.startPosition);
  return s;
}

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    // The registration form's field: 180 x 40 around (160, 140).
    field = display.newTextField(160, 140, 180, 40);
    listen(field);
  }
  void listen(const plat::Obj& f) {
    f->setTextFieldListener([this](const TextFieldEvent& ev) {
      events.push_back(describe(ev));
      targets.push_back(ev.target);
    });
  }

  plat::Display display{320, 480, 640, 960};
  std::vector<bool> textInput;
  TextFieldEditor editor{display, [this](bool on) { textInput.push_back(on); }};
  plat::Obj field;
  std::vector<std::string> events;
  std::vector<const plat::DisplayObject*> targets;
};

TEST_F(TextFieldTest, ClickTypeBackspaceAndReturnGiveTheEventsInOrder) {
  EXPECT_TRUE(editor.press(100, 130));
  editor.type("A");
  editor.type("na");
  editor.type("x");
  editor.backspace();
  editor.submit();
  EXPECT_EQ(events, (std::vector<std::string>{
                        "began []",
                        "editing [A] +[A] was [] at 1",
                        "editing [Ana] +[na] was [A] at 2",
                        "editing [Anax] +[x] was [Ana] at 4",
                        "editing [Ana] +[] was [Anax] at 4",
                        "submitted [Ana]",
                    }));
  EXPECT_EQ(field->text(), "Ana");
  EXPECT_TRUE(field->editing());
  for (auto* t : targets) EXPECT_EQ(t, field.get());
  EXPECT_EQ(textInput, std::vector<bool>{true});
}

TEST_F(TextFieldTest, BackspaceTakesOneCodePointWhateverItsLength) {
  struct Case {
    std::string typed, left;
  };
  const std::vector<Case> cases = {
      {"Zoë", "Zo"},       // two bytes
      {"名前", "名"},      // three bytes
      {"a🙂", "a"},      // four bytes
      {"e\xCC\x81", "e"},  // a combining mark is a code point of its own
      {"x", ""},
  };
  editor.focus(field);
  for (const Case& c : cases) {
    field->setText("");
    editor.type(c.typed);
    events.clear();
    editor.backspace();
    EXPECT_EQ(field->text(), c.left) << c.typed;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "editing [" + c.left + "] +[] was [" + c.typed + "] at " +
                             std::to_string(plat::sdl::codePointCount(c.left) + 1));
  }
  events.clear();
  editor.backspace();  // nothing left to take
  EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, PositionsCountCodePointsFromOne) {
  editor.focus(field);
  editor.type("Jürgen");
  editor.type("ß");
  EXPECT_EQ(events.back(), "editing [Jürgenß] +[ß] was [Jürgen] at 7");
}

// A field with a length takes what fits of each input, never half a
// character, and a full one takes nothing more.
TEST_F(TextFieldTest, AFieldKeepsWithinItsLength) {
  field->setMaxBytes(6);
  editor.focus(field);
  editor.type("Ann");
  editor.type("éé");  // the second would need bytes 6 and 7
  EXPECT_EQ(field->text(), "Anné");
  editor.type("xyz");
  EXPECT_EQ(field->text(), "Annéx");
  events.clear();
  editor.type("y");
  EXPECT_EQ(field->text(), "Annéx");
  EXPECT_TRUE(events.empty());
  editor.backspace();
  editor.type("🙂");  // four bytes into room for two: nothing
  EXPECT_EQ(field->text(), "Anné");
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TextFieldTest, ControlCharactersNeverReachTheField) {
  editor.focus(field);
  editor.type("a\tb\nc\x7f");
  editor.type("\r");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(events.size(), 2u);  // began, one edit
}

TEST_F(TextFieldTest, WithoutFocusNothingIsEditedOrSubmitted) {
  editor.type("abc");
  editor.backspace();
  editor.submit();
  editor.end();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(textInput.empty());
}

TEST_F(TextFieldTest, EditingEndsOnAClickOutsideOrWhenTheFieldGoesAway) {
  // A click outside: the press is not the field's, and it ends editing.
  editor.press(160, 140);
  editor.type("Li");
  EXPECT_FALSE(editor.press(160, 300));
  EXPECT_EQ(events.back(), "ended [Li]");
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(textInput, (std::vector<bool>{true, false}));

  // Hidden: the next check ends it; typing afterwards reaches nothing.
  events.clear();
  editor.press(160, 140);
  field->setVisible(false);
  editor.check();
  editor.type("x");
  EXPECT_EQ(events, (std::vector<std::string>{"began [Li]", "ended [Li]"}));

  // A hidden field takes no click.
  events.clear();
  EXPECT_FALSE(editor.press(160, 140));
  EXPECT_TRUE(events.empty());

  // Removed: editing ends too, though a removed field has no listener left
  // to tell.
  field->setVisible(true);
  editor.press(160, 140);
  textInput.clear();
  events.clear();
  display.remove(field);
  editor.check();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(editor.focused(), nullptr);
  EXPECT_EQ(textInput, std::vector<bool>{false});
  EXPECT_FALSE(editor.press(160, 140));
}

TEST_F(TextFieldTest, HiddenGroupHidesItsFieldToo) {
  plat::GroupObj form = display.newGroup();
  plat::Obj inner = display.newTextField(160, 300, 180, 40, form.get());
  listen(inner);
  editor.press(160, 300);
  form->setVisible(false);
  editor.check();
  EXPECT_EQ(events, (std::vector<std::string>{"began []", "ended []"}));
  EXPECT_EQ(editor.fieldAt(160, 300), nullptr);
}

TEST_F(TextFieldTest, ClickOnAnotherFieldMovesTheFocus) {
  plat::Obj above = display.newTextField(160, 150, 180, 40);  // overlaps the first
  above->setText("top");
  listen(above);
  editor.press(160, 165);  // only the one above reaches here
  editor.press(160, 125);  // only the first
  EXPECT_EQ(events, (std::vector<std::string>{"began [top]", "ended [top]", "began []"}));
  EXPECT_EQ(editor.focused(), field);
  EXPECT_EQ(textInput, (std::vector<bool>{true, false, true}));
}

TEST_F(TextFieldTest, FieldRemovedByItsOwnListenerStopsTakingKeys) {
  field->setTextFieldListener([this](const TextFieldEvent& ev) {
    events.push_back(describe(ev));
    if (ev.phase == TextFieldPhase::Submitted) display.remove(field);
  });
  editor.press(160, 140);
  editor.type("Bo");
  editor.submit();
  editor.check();
  EXPECT_EQ(events.back(), "submitted [Bo]");
  EXPECT_EQ(editor.focused(), nullptr);
  EXPECT_EQ(textInput, (std::vector<bool>{true, false}));
  editor.type("x");  // the keys after it reach nothing
}

}  // namespace
