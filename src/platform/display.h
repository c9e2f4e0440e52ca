// The retained display list the game draws with. Objects are placed by their
// centre (a line by its two end points) in content units, y down, and drawn in
// creation order: a later object lies above an earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class Kind { Rect, RoundedRect, Line, Text, Image, Group, TextField };

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(float px, float py) const {
    return px >= x && px <= x + w && py >= y && py <= y + h;
  }
};

struct TouchEvent;
struct TapEvent;
struct TextFieldEvent;
class Display;

// A touch or tap listener answers whether it handled the event; true ends the
// delivery of that one event.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;
using TextFieldListener = std::function<void(const TextFieldEvent&)>;

// The longest beginning of a UTF-8 text that fits in maxBytes without
// splitting a character.
std::string fitUtf8(const std::string& utf8, std::size_t maxBytes);

class DisplayObject;
class Group;
using Obj = std::shared_ptr<DisplayObject>;
using GroupObj = std::shared_ptr<Group>;

// One object of the stage. Every setter tells the stage what changed, so a
// window can redraw only the damaged region. Once removed, an object is inert:
// setters still work on it but it is never drawn or hit again.
class DisplayObject {
 public:
  virtual ~DisplayObject() = default;

  Kind kind() const { return kind_; }
  bool removed() const { return removed_; }

  float x() const { return x_; }
  float y() const { return y_; }
  void setPosition(float x, float y);

  // Rectangles, rounded rectangles, images and text fields have a box size;
  // a text's size comes from its font and content.
  float width() const { return w_; }
  float height() const { return h_; }
  void setSize(float w, float h);

  float rotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float degrees);

  bool visible() const { return visible_; }
  void setVisible(bool v);

  const Color& fill() const { return fill_; }
  void setFill(Color c);
  const Color& stroke() const { return stroke_; }
  void setStroke(Color c);
  float strokeWidth() const { return strokeWidth_; }
  void setStrokeWidth(float w);

  // Rounded rectangles.
  float cornerRadius() const { return cornerRadius_; }

  // Lines: the two end points (the position is their midpoint).
  float x1() const { return x1_; }
  float y1() const { return y1_; }
  float x2() const { return x2_; }
  float y2() const { return y2_; }

  // Texts (and the text of a text field).
  const std::string& text() const { return text_; }
  void setText(std::string s);
  const std::string& font() const { return font_; }
  float fontSize() const { return fontSize_; }
  const std::string& align() const { return align_; }  // "", "left" or "right"

  // Images: the asset's file name, as the game names it ("von.png").
  const std::string& file() const { return file_; }

  // The parent group, or null for the stage itself.
  Group* parent() const { return parent_; }

  // Listeners: one touch and one tap listener per object; setting replaces.
  void setTouchListener(TouchListener l);
  void clearTouchListener();
  bool hasTouchListener() const { return bool(touch_); }
  void setTapListener(TapListener l);
  void clearTapListener();
  bool hasTapListener() const { return bool(tap_); }

  // Text fields: what the backend's field reports while the player edits.
  void setTextFieldListener(TextFieldListener l) { textListener_ = std::move(l); }
  const TextFieldListener& textFieldListener() const { return textListener_; }
  bool editing() const { return editing_; }
  // Backends say when the player's editing of a text field begins and ends.
  void setEditing(bool e) { editing_ = e; }
  // The most bytes the player's editing can make the field's text; backends
  // keep every edit within it.
  void setMaxBytes(std::size_t n) { maxBytes_ = n; }
  std::size_t maxBytes() const { return maxBytes_; }

  // Axis-aligned bounds on the stage (rotation ignored), in content units.
  Rect bounds() const;
  // Visible on the stage: not removed, and it and every group above it shown.
  bool shownOnStage() const;

 protected:
  friend class Display;
  friend class Group;
  friend class Input;
  explicit DisplayObject(Display* d, Kind k) : display_(d), kind_(k) {}
  void damage();  // reports the current bounds as needing a redraw
  // The region a change of this object can touch on screen: the bounds grown
  // by the stroke and, when rotated, by the turn.
  Rect paintBounds() const;
  void markRemoved();

  Display* display_;
  Kind kind_;
  bool removed_ = false;
  Group* parent_ = nullptr;
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0, rotation_ = 0;
  bool visible_ = true;
  Color fill_{1, 1, 1, 1};
  Color stroke_{0, 0, 0, 0};
  float strokeWidth_ = 0;
  float cornerRadius_ = 0;
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  std::string text_, font_, align_, file_;
  float fontSize_ = 0;
  TouchListener touch_;
  TapListener tap_;
  std::uint64_t touchReg_ = 0, tapReg_ = 0;  // change when a listener changes
  TextFieldListener textListener_;           // text fields only
  bool editing_ = false;                     // text fields only
  std::size_t maxBytes_ = SIZE_MAX;          // text fields only
};

// A group holds children drawn in their insertion order at the group's place
// in the stage's order. Children are positioned in stage coordinates.
class Group : public DisplayObject {
 public:
  ~Group() override;
  const std::vector<Obj>& children() const { return children_; }
  void insert(const Obj& o);  // moves o from its current parent to the end here
  std::size_t numChildren() const { return children_.size(); }

 private:
  friend class Display;
  friend class DisplayObject;
  using DisplayObject::DisplayObject;
  std::vector<Obj> children_;
};

// The stage: creation, removal, the content area and damage tracking.
class TextMeasurer;

class Display {
 public:
  Display(int contentWidth, int contentHeight, int pixelWidth, int pixelHeight);
  ~Display();

  int contentWidth() const { return contentW_; }
  int contentHeight() const { return contentH_; }
  float contentCenterX() const { return contentW_ / 2.0f; }
  float contentCenterY() const { return contentH_ / 2.0f; }
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }

  void hideStatusBar() { statusBarHidden_ = true; }
  bool statusBarHidden() const { return statusBarHidden_; }

  // Creation: each new object goes to the end of the stage (or of the group
  // given), so it is drawn above everything made before it.
  Obj newRect(float x, float y, float w, float h, Group* parent = nullptr);
  Obj newRoundedRect(float x, float y, float w, float h, float radius, Group* parent = nullptr);
  Obj newLine(float x1, float y1, float x2, float y2, Group* parent = nullptr);
  Obj newText(const std::string& text, float x, float y, const std::string& font, float size,
              const std::string& align = "", Group* parent = nullptr);
  // Natural size from the asset file's header; a missing file gives 0 x 0
  // and a console line.
  Obj newImage(const std::string& file, float x, float y, Group* parent = nullptr);
  GroupObj newGroup(Group* parent = nullptr);
  Obj newTextField(float x, float y, float w, float h, Group* parent = nullptr);

  // Takes the object (and a group's children) off the stage and clears the
  // variable in one step; an empty or already removed handle does nothing.
  template <class T>
  void remove(std::shared_ptr<T>& o) {
    if (o) removeObject(o.get());
    o.reset();
  }
  void removeObject(DisplayObject* o);

  // The stage root: every object in draw order is reachable from here.
  const Group& root() const { return *root_; }
  // Every object shown on the stage, in draw order (groups flattened).
  std::vector<const DisplayObject*> drawOrder() const;
  // Topmost first: shown objects whose bounds hold the point.
  std::vector<Obj> objectsAt(float x, float y) const;

  // Where assets are found ("" = current directory), and how texts are measured.
  void setAssetDir(std::string dir) { assetDir_ = std::move(dir); }
  const std::string& assetDir() const { return assetDir_; }
  void setTextMeasurer(std::shared_ptr<TextMeasurer> m);
  TextMeasurer& textMeasurer() const { return *measurer_; }
  // Where the display's own warnings go (a missing image); the Platform
  // points it at the console.
  void setLogger(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  // Damage since the last take: the old and new bounds of changed objects.
  bool changed() const { return changed_; }
  std::vector<Rect> takeDamage();

 private:
  friend class DisplayObject;
  friend class Group;
  void noteDamage(const Rect& r);
  void attach(const Obj& o, Group* parent);
  void measure(DisplayObject& o);

  int contentW_, contentH_, pixelW_, pixelH_;
  bool statusBarHidden_ = false;
  GroupObj root_;
  std::string assetDir_;
  std::shared_ptr<TextMeasurer> measurer_;
  std::function<void(const std::string&)> log_;
  bool changed_ = true;
  std::vector<Rect> damage_;
};

// Measures a text block (lines split at "\n") in content units.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  struct Size {
    float w = 0, h = 0;
  };
  virtual Size measure(const std::string& font, float size, const std::string& text) = 0;
};

// A measurer that needs no font file: average glyph widths of Liberation Sans.
// Backends that have the real font replace it.
std::shared_ptr<TextMeasurer> approximateTextMeasurer();

}  // namespace plat
