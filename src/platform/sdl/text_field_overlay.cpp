#include "platform/sdl/text_field_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/sdl/desktop_popups.h"
#include "platform/sdl/stage_renderer.h"

namespace plat::sdl {

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontPerHeight = 0.45f;  // a 40-unit field writes at 18
constexpr float kPadding = 6;            // between the box and the text, content units
constexpr float kCaretWidth = 1.5f;
constexpr Color kText{0.1f, 0.1f, 0.1f, 1};
constexpr Color kBorder{0.6f, 0.6f, 0.6f, 1};
constexpr Color kFocusBorder{0.25f, 0.45f, 0.85f, 1};

Uint8 channel(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void setColor(SDL_Renderer* r, Color c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

SDL_FRect pixels(const View& v, const Rect& c) {
  return SDL_FRect{v.px(c.x), v.py(c.y), c.w * v.scale, c.h * v.scale};
}

}  // namespace

// SDL's text input is global state and would stay on after this object if it went away during
// editing.
TextFieldOverlay::~TextFieldOverlay() {
  if (editor_ && editor_->focused()) SDL_StopTextInput();
}

TextFieldEditor* TextFieldOverlay::editor() {
  if (!editor_) {
    Platform* p = host_.platform();
    if (!p) return nullptr;
    // The editor refers to the platform's display, which must therefore outlive it.
    editor_ = std::make_unique<TextFieldEditor>(p->display, [](bool on) {
      if (on) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    });
  }
  return editor_.get();
}

bool TextFieldOverlay::handleEvent(const SDL_Event& e) {
  TextFieldEditor* ed = editor();
  if (!ed) return false;
  // While the web pop-up covers the game, the field is as out of reach as
  // the rest of it.
  if (host_.platform()->input.blocked()) return false;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events, and the finger case below mirrors this test;
      // skipping the synthetic ones keeps one tap from counting as two presses.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (e.button.windowID != SDL_GetWindowID(host_.window())) return false;
      return pressOnField_ = press(float(e.button.x), float(e.button.y));
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      int w = 0, h = 0;
      SDL_GetWindowSize(host_.window(), &w, &h);
      // Finger positions run from 0 to 1 across the window, so they are scaled to window points
      // first.
      return pressOnField_ = press(e.tfinger.x * float(w), e.tfinger.y * float(h));
    }
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      // A drag that began on a field stays with it even after leaving the box, so the stage never
      // sees half a gesture.
      return pressOnField_;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP: {
      bool ours = pressOnField_;
      // Cleared on release, so that later movement without a press reaches the stage again.
      pressOnField_ = false;
      return ours;
    }
    case SDL_TEXTINPUT:
      if (!ed->focused()) return false;
      ed->type(e.text.text);
      redrawFocused();
      return true;
    case SDL_TEXTEDITING:
      return bool(ed->focused());
    case SDL_KEYDOWN:
      if (!ed->focused()) return false;
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          ed->backspace();
          redrawFocused();
          return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          ed->submit();
          return true;
        default:
          // Other keys are not claimed here; the characters they produce arrive separately as
          // SDL_TEXTINPUT.
          return false;
      }
    default:
      return false;
  }
}

bool TextFieldOverlay::press(float windowX, float windowY) {
  // Window coordinates are in points; the drawable may have more pixels.
  const View& v = host_.view();
  int w = 1, h = 1;
  SDL_GetWindowSize(host_.window(), &w, &h);
  // In a window 320 points wide with 640 pixels, x = 100 is pixel 200, which at scale 2 and no
  // offset is content x 100. The max guards against dividing by zero.
  float x = v.contentX(windowX * float(v.pixelW) / float(std::max(w, 1)));
  float y = v.contentY(windowY * float(v.pixelH) / float(std::max(h, 1)));
  // Copied before the press, which may move or clear the focus; the old box needs repainting to
  // lose its caret and focus border.
  Obj before = editor_->focused();
  bool onField = editor_->press(x, y);
  if (before) host_.invalidate(before->bounds());
  redrawFocused();
  if (const Obj& f = editor_->focused()) {
    SDL_FRect p = pixels(v, f->bounds());
    SDL_Rect ime{int(p.x), int(p.y), int(p.w), int(p.h)};
    SDL_SetTextInputRect(&ime);
  }
  return onField;
}

void TextFieldOverlay::redrawFocused() {
  if (editor_ && editor_->focused()) host_.invalidate(editor_->focused()->bounds());
}

void TextFieldOverlay::poll() {
  if (!editor_) return;
  Obj before = editor_->focused();
  editor_->check();
  // The field is no longer focused here, so its box is taken from the copy made before the check.
  if (before && !editor_->focused()) host_.invalidate(before->bounds());
}

void TextFieldOverlay::drawOverlay(SDL_Renderer* r, const View& v) {
  if (!editor()) return;
  for (const Obj& f : editor_->shownFields()) drawField(r, v, *f, f == editor_->focused());
}

void TextFieldOverlay::drawField(SDL_Renderer* r, const View& v, const DisplayObject& field,
                                 bool focused) {
  Rect box = field.bounds();
  SDL_FRect outer = pixels(v, box);
  setColor(r, field.fill());
  SDL_RenderFillRectF(r, &outer);
  setColor(r, focused ? kFocusBorder : kBorder);
  SDL_RenderDrawRectF(r, &outer);

  float size = std::max(1.0f, box.h * kFontPerHeight);
  float inner = std::max(0.0f, box.w - 2 * kPadding);
  float textW = field.text().empty()
                    ? 0
                    : host_.platform()->display.textMeasurer().measure(kFont, size, field.text()).w;
  float left = box.x + kPadding;
  float cy = box.y + box.h / 2;
  float textX = left + textW / 2;
  SDL_FRect caret = pixels(v, Rect{left + textW, cy - size * 0.6f, kCaretWidth, size * 1.2f});
  // The field's clip: the box less its padding, in whole pixels.
  SDL_FRect in = pixels(v, Rect{left, box.y, inner, box.h});
  SDL_Rect inPx{int(std::floor(in.x)), int(std::floor(in.y)), int(std::ceil(in.w)),
                int(std::ceil(in.h))};
  const int clipEnd = inPx.x + inPx.w;
  // The software renderer fills a rectangle from the column its left edge
  // is in, as many columns as its width holds whole.
  const int caretColumns = std::max(1, int(caret.w));
  // The picture is drawn at the pixel size, whose width strays from the
  // content measure (by several pixels over a long name, or at a large
  // scale). The caret keeps its place while that is within a pixel of where
  // the picture ends, and goes by the picture itself beyond. A text longer
  // than the box shows its end, where the typing is: the caret at the box's
  // right, the picture ending on it. So does a name that fits by the measure
  // but whose picture would put the caret partly past the clip.
  const std::string& text = field.text();
  if (textW > 0) {
    SDL_Rect drawn = host_.stageRenderer().textPlacement(kFont, size, text, textX, cy);
    const float end = float(drawn.x + drawn.w);
    // The column the caret's rectangle starts on is the one it is drawn in.
    if (std::abs(end - std::floor(caret.x)) > 1) caret.x = end;
    if (textW + kCaretWidth > inner || int(caret.x) + caretColumns > clipEnd) {
      const float boxEnd =
          std::min(std::floor(v.px(left + inner - kCaretWidth)), float(clipEnd - caretColumns));
      textX = v.contentX(boxEnd - float(drawn.w) / 2);
      drawn = StageRenderer::placed(drawn.w, drawn.h, v.px(textX), v.py(cy));
      caret.x = float(drawn.x + drawn.w);
    }
  }

  SDL_Rect was;
  SDL_RenderGetClipRect(r, &was);
  bool hadClip = SDL_RenderIsClipEnabled(r);
  SDL_Rect clip = inPx;
  if (hadClip && !SDL_IntersectRect(&was, &inPx, &clip)) return;
  SDL_RenderSetClipRect(r, &clip);
  if (textW > 0) host_.stageRenderer().drawText(kFont, size, text, "", kText, textX, cy);
  if (focused) {
    setColor(r, kText);
    SDL_RenderFillRectF(r, &caret);
  }
  SDL_RenderSetClipRect(r, hadClip ? &was : nullptr);
}

std::unique_ptr<Overlay> makeTextFieldOverlay(DesktopHost& host) {
  return std::make_unique<TextFieldOverlay>(host);
}

}  // namespace plat::sdl
