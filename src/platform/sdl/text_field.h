// The desktop's single-line text field. The display list holds the field
// (Kind::TextField: its box, text and visibility); the desktop draws it above
// the stage and edits it here. The rules live apart from SDL so that tests can
// drive them: a press on a field focuses it, a press elsewhere ends editing,
// typed text goes to the end, Backspace takes one code point, Return submits,
// and a field that is hidden or removed stops being edited.
#pragma once

#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/input.h"

namespace plat::sdl {

// Code points in a UTF-8 text.
int codePointCount(const std::string& utf8);
// The text without its last code point ("" stays "").
std::string withoutLastCodePoint(const std::string& utf8);

class TextFieldEditor {
 public:
  // textInput turns the desktop's text input on and off: it runs only while
  // a field is being edited.
  TextFieldEditor(Display& display, std::function<void(bool)> textInput);

  const Obj& focused() const { return focused_; }

  // The topmost shown field whose box holds the content point, if any.
  Obj fieldAt(float x, float y) const;
  // Every shown field, in draw order.
  std::vector<Obj> shownFields() const;

  // A press at a content point: focuses the field there, or ends editing
  // when it lies outside every field. True when it landed on a field.
  bool press(float x, float y);
  void focus(const Obj& field);
  void type(const std::string& utf8);
  void backspace();
  void submit();
  void end();
  // Ends the editing of a field that has been hidden or removed since.
  void check();

 private:
  void send(const Obj& field, TextFieldEvent ev);

  Display& display_;
  std::function<void(bool)> textInput_;
  Obj focused_;
};

}  // namespace plat::sdl
