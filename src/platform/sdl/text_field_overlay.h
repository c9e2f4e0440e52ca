// The text fields in the desktop window: drawn above the stage at their boxes,
// fed from SDL's mouse, finger and keyboard events. SDL's text input runs
// only while a field is being edited.
#pragma once

#include <memory>

#include "platform/sdl/desktop_host.h"
#include "platform/sdl/text_field.h"

namespace plat::sdl {

class TextFieldOverlay : public Overlay {
 public:
  explicit TextFieldOverlay(DesktopHost& host) : host_(host) {}
  ~TextFieldOverlay() override;

  bool handleEvent(const SDL_Event& e) override;
  void poll() override;
  void drawOverlay(SDL_Renderer* r, const View& v) override;

  // Null until the game's display exists.
  TextFieldEditor* editor();

 private:
  bool press(float windowX, float windowY);
  void redrawFocused();
  void drawField(SDL_Renderer* r, const View& v, const DisplayObject& field, bool focused);

  DesktopHost& host_;
  std::unique_ptr<TextFieldEditor> editor_;
  bool pressOnField_ = false;  // the rest of that press is the field's too
};

}  // namespace plat::sdl
