/*
 * Edits one text field of the display list at a time and reports each step to that field's
 * listener. Presses are matched against the visible fields, and the one hit becomes the focus that
 * typing, deleting and submitting act on. Every change is written to the field before its event
 * goes out, so a listener reads the new text.
 */
#include "platform/sdl/text_field.h"

namespace plat::sdl {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Walks depth first in child order. A hidden group is skipped with its whole subtree, so a field
// inside it is not found even if it is visible itself.
void collectFields(const Group& g, std::vector<Obj>& out) {
  for (const Obj& o : g.children()) {
    if (!o->visible()) continue;
    if (o->kind() == Kind::TextField) out.push_back(o);
    if (o->kind() == Kind::Group) collectFields(static_cast<const Group&>(*o), out);
  }
}

// A single-line field keeps no line breaks, tabs or other control characters.
std::string printable(const std::string& utf8) {
  std::string out;
  for (char c : utf8) {
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole; as a signed char they
    // would be negative and fail the test.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) out += c;
  }
  return out;
}

}  // namespace

int codePointCount(const std::string& utf8) {
  int n = 0;
  for (char c : utf8)
    if (!continuation(c)) ++n;
  return n;
}

std::string withoutLastCodePoint(const std::string& utf8) {
  std::size_t end = utf8.size();
  if (end == 0) return utf8;
  // Steps back over continuation bytes to the lead byte: "aé" is 61 C3 A9, so end goes from 2 to 1
  // and "a" remains.
  --end;
  while (end > 0 && continuation(utf8[end])) --end;
  return utf8.substr(0, end);
}

TextFieldEditor::TextFieldEditor(Display& display, std::function<void(bool)> textInput)
    : display_(display), textInput_(std::move(textInput)) {}

std::vector<Obj> TextFieldEditor::shownFields() const {
  std::vector<Obj> out;
  if (display_.root().visible()) collectFields(display_.root(), out);
  return out;
}

Obj TextFieldEditor::fieldAt(float x, float y) const {
  std::vector<Obj> fields = shownFields();
  // Later fields are drawn on top, so the search runs from the back.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if ((*it)->bounds().contains(x, y)) return *it;
  return nullptr;
}

bool TextFieldEditor::press(float x, float y) {
  Obj field = fieldAt(x, y);
  if (field)
    focus(field);
  else
    end();
  return bool(field);
}

void TextFieldEditor::focus(const Obj& field) {
  // Pressing the field already being edited changes nothing and sends no second Began.
  if (!field || field == focused_) return;
  end();
  focused_ = field;
  field->setEditing(true);
  textInput_(true);
  send(field, {TextFieldPhase::Began, nullptr, field->text(), "", "", 0});
}

void TextFieldEditor::type(const std::string& utf8) {
  if (!focused_) return;
  // This copy keeps the field alive and known even if its listener ends the editing.
  Obj field = focused_;
  std::string old = field->text();
  // A full field takes no more; what does not fit of a longer input is dropped.
  std::string added = printable(utf8);
  if (old.size() >= field->maxBytes()) return;
  added = fitUtf8(added, field->maxBytes() - old.size());
  if (added.empty()) return;
  field->setText(old + added);
  send(field,
       {TextFieldPhase::Editing, nullptr, field->text(), added, old, codePointCount(old) + 1});
}

void TextFieldEditor::backspace() {
  if (!focused_ || focused_->text().empty()) return;
  Obj field = focused_;
  std::string old = field->text();
  std::string now = withoutLastCodePoint(old);
  field->setText(now);
  // The last value is the 1-based position of the change: deleting the "c" of "abc" gives 3, as
  // typing it after "ab" does.
  send(field, {TextFieldPhase::Editing, nullptr, now, "", old, codePointCount(now) + 1});
}

void TextFieldEditor::submit() {
  if (!focused_) return;
  Obj field = focused_;
  send(field, {TextFieldPhase::Submitted, nullptr, field->text(), "", "", 0});
}

void TextFieldEditor::end() {
  if (!focused_) return;
  // The focus is cleared before the listener runs, so a listener that calls end() again finds
  // nothing to end and Ended goes out once.
  Obj field = std::move(focused_);
  focused_.reset();
  field->setEditing(false);
  textInput_(false);
  send(field, {TextFieldPhase::Ended, nullptr, field->text(), "", "", 0});
}

void TextFieldEditor::check() {
  if (focused_ && !focused_->shownOnStage()) end();
}

void TextFieldEditor::send(const Obj& field, TextFieldEvent ev) {
  ev.target = field.get();
  TextFieldListener l = field->textFieldListener();  // the listener may replace itself
  if (l) l(ev);
}

}  // namespace plat::sdl
