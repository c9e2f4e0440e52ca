#include "platform/display.h"

#include <algorithm>
#include <cmath>

#include "platform/image_size.h"

namespace plat {
namespace {

// Every listener change gets a fresh number, so a delivery can tell that the
// listener it planned to call is no longer the one attached.
std::uint64_t nextRegistration() {
  static std::uint64_t n = 0;
  return ++n;
}

Rect unite(const Rect& a, const Rect& b) {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The object and its handle's count in one allocation, and that allocation
// used again: a puzzle makes and drops some sixty objects at a time. One
// thread only, as the whole game. Sanitizer builds take fresh memory each
// time, so a stale handle's use still shows.
struct Made final : DisplayObject {
  Made(Display* d, Kind k) : DisplayObject(d, k) {}
};

class SpareBlocks {
 public:
  void* take() {
    if (blocks_.empty()) return nullptr;
    void* b = blocks_.back();
    blocks_.pop_back();
    return b;
  }
  bool give(void* b) {
    if (blocks_.size() >= kMostKept) return false;
    if (blocks_.capacity() == 0) blocks_.reserve(kMostKept);
    blocks_.push_back(b);
    return true;
  }

 private:
  static constexpr std::size_t kMostKept = 256;
  std::vector<void*> blocks_;
};

#if defined(__SANITIZE_ADDRESS__)
#define SWIPESUM_FRESH_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWIPESUM_FRESH_BLOCKS 1
#endif
#endif
#ifdef SWIPESUM_FRESH_BLOCKS
constexpr bool kReuseBlocks = false;
#else
constexpr bool kReuseBlocks = true;
#endif

template <class T>
struct Reused {
  using value_type = T;
  Reused() = default;
  template <class U>
  Reused(const Reused<U>&) {}
  static SpareBlocks& spare() {
    // Never destroyed: a handle may outlive every static.
    static SpareBlocks* blocks = new SpareBlocks;
    return *blocks;
  }
  T* allocate(std::size_t n) {
    if (kReuseBlocks && n == 1)
      if (void* b = spare().take()) return static_cast<T*>(b);
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (kReuseBlocks && n == 1 && spare().give(p)) return;
    ::operator delete(p);
  }
  friend bool operator==(const Reused&, const Reused&) { return true; }
};

Obj make(Display* d, Kind k) { return std::allocate_shared<Made>(Reused<Made>{}, d, k); }

}  // namespace

// ---- DisplayObject

void DisplayObject::damage() {
  if (removed_ || !display_ || !shownOnStage()) return;
  display_->noteDamage(paintBounds());
}

// A setter that changes nothing damages nothing: the clock and the board set
// the same text or colour again and again, and each damage costs a redraw.
void DisplayObject::setPosition(float x, float y) {
  if (x == x_ && y == y_) return;
  damage();
  if (kind_ == Kind::Line) {
    float dx = x - x_, dy = y - y_;
    x1_ += dx, x2_ += dx, y1_ += dy, y2_ += dy;
  }
  x_ = x, y_ = y;
  damage();
}

void DisplayObject::setSize(float w, float h) {
  if (kind_ == Kind::Line || kind_ == Kind::Text || kind_ == Kind::Group) return;
  if (std::max(0.0f, w) == w_ && std::max(0.0f, h) == h_) return;
  damage();
  w_ = std::max(0.0f, w), h_ = std::max(0.0f, h);
  damage();
}

void DisplayObject::setRotation(float degrees) {
  if (degrees == rotation_) return;
  damage();
  rotation_ = degrees;
  damage();
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  damage();
  visible_ = v;
  damage();
}

void DisplayObject::setFill(Color c) {
  if (c == fill_) return;
  fill_ = c;
  damage();
}

void DisplayObject::setStroke(Color c) {
  if (c == stroke_) return;
  stroke_ = c;
  damage();
}

void DisplayObject::setStrokeWidth(float w) {
  if (std::max(0.0f, w) == strokeWidth_) return;
  damage();
  strokeWidth_ = std::max(0.0f, w);
  damage();
}

void DisplayObject::setText(std::string s) {
  if (kind_ != Kind::Text && kind_ != Kind::TextField) return;
  if (s == text_) return;
  damage();
  text_ = std::move(s);
  if (kind_ == Kind::Text && display_) display_->measure(*this);
  damage();
}

void DisplayObject::setTouchListener(TouchListener l) {
  touch_ = std::move(l);
  touchReg_ = nextRegistration();
}
void DisplayObject::clearTouchListener() {
  touch_ = nullptr;
  touchReg_ = nextRegistration();
}
void DisplayObject::setTapListener(TapListener l) {
  tap_ = std::move(l);
  tapReg_ = nextRegistration();
}
void DisplayObject::clearTapListener() {
  tap_ = nullptr;
  tapReg_ = nextRegistration();
}

Rect DisplayObject::bounds() const {
  switch (kind_) {
    case Kind::Group: {
      Rect r{x_, y_, 0, 0};
      bool any = false;
      for (const Obj& c : static_cast<const Group*>(this)->children()) {
        if (!c->visible()) continue;
        Rect b = c->bounds();
        r = any ? unite(r, b) : b;
        any = true;
      }
      return r;
    }
    case Kind::Line: {
      // A line is as thick as its stroke, never thinner than a hair.
      float half = std::max(strokeWidth_, 1.0f) / 2;
      float x0 = std::min(x1_, x2_) - half, y0 = std::min(y1_, y2_) - half;
      return {x0, y0, std::abs(x2_ - x1_) + 2 * half, std::abs(y2_ - y1_) + 2 * half};
    }
    default:
      return {x_ - w_ / 2, y_ - h_ / 2, w_, h_};
  }
}

Rect DisplayObject::paintBounds() const {
  if (kind_ == Kind::Group) {
    Rect r{x_, y_, 0, 0};
    bool any = false;
    for (const Obj& c : static_cast<const Group*>(this)->children()) {
      if (!c->visible()) continue;
      Rect b = c->paintBounds();
      r = any ? unite(r, b) : b;
      any = true;
    }
    return r;
  }
  Rect b = bounds();
  float grow = kind_ == Kind::Line ? 1 : strokeWidth_ / 2 + 1;  // + a pixel of smoothing
  if (rotation_ != 0 && kind_ != Kind::Line) {
    // Any turn stays inside the circle through the corners.
    float r = std::sqrt(b.w * b.w + b.h * b.h) / 2;
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    b = {cx - r, cy - r, 2 * r, 2 * r};
  }
  return {b.x - grow, b.y - grow, b.w + 2 * grow, b.h + 2 * grow};
}

bool DisplayObject::shownOnStage() const {
  if (removed_) return false;
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (!o->visible_) return false;
  return true;
}

void DisplayObject::markRemoved() {
  removed_ = true;
  // A removed object is never hit again; dropping its listeners also frees
  // whatever they hold (often the object itself).
  touch_ = nullptr;
  tap_ = nullptr;
  textListener_ = nullptr;
  touchReg_ = nextRegistration();
  tapReg_ = nextRegistration();
  if (kind_ == Kind::Group)
    for (const Obj& c : static_cast<Group*>(this)->children_) c->markRemoved();
}

// ---- Group

Group::~Group() {
  // Children kept alive elsewhere must not point at a dead group.
  for (const Obj& c : children_) c->parent_ = nullptr;
}

void Group::insert(const Obj& o) {
  if (!o || removed_ || o->removed_ || o.get() == this) return;
  for (const Group* g = this; g; g = g->parent_)
    if (g == o.get()) return;  // a group cannot go inside itself
  Obj keep = o;
  o->damage();
  if (Group* old = o->parent_) {
    auto& v = old->children_;
    v.erase(std::remove(v.begin(), v.end(), o), v.end());
  }
  children_.push_back(o);
  o->parent_ = this;
  o->damage();
}

// ---- Display

Display::Display(int contentWidth, int contentHeight, int pixelWidth, int pixelHeight)
    : contentW_(contentWidth),
      contentH_(contentHeight),
      pixelW_(pixelWidth),
      pixelH_(pixelHeight),
      root_(new Group(this, Kind::Group)),
      measurer_(approximateTextMeasurer()) {}

Display::~Display() {
  // Handles kept outside the stage stay safe: they become inert.
  root_->markRemoved();
  std::function<void(Group&)> forget = [&](Group& g) {
    for (const Obj& c : g.children_) {
      c->display_ = nullptr;
      if (c->kind_ == Kind::Group) forget(static_cast<Group&>(*c));
    }
  };
  forget(*root_);
}

void Display::attach(const Obj& o, Group* parent) {
  Group* g = parent ? parent : root_.get();
  g->children_.push_back(o);
  o->parent_ = g;
  if (g->removed_)
    o->markRemoved();
  else
    o->damage();
}

void Display::measure(DisplayObject& o) {
  TextMeasurer::Size s = measurer_->measure(o.font_, o.fontSize_, o.text_);
  o.w_ = s.w, o.h_ = s.h;
}

Obj Display::newRect(float x, float y, float w, float h, Group* parent) {
  Obj o = make(this, Kind::Rect);
  o->x_ = x, o->y_ = y, o->w_ = std::max(0.0f, w), o->h_ = std::max(0.0f, h);
  attach(o, parent);
  return o;
}

Obj Display::newRoundedRect(float x, float y, float w, float h, float radius, Group* parent) {
  Obj o = make(this, Kind::RoundedRect);
  o->x_ = x, o->y_ = y, o->w_ = std::max(0.0f, w), o->h_ = std::max(0.0f, h);
  o->cornerRadius_ = std::max(0.0f, radius);
  attach(o, parent);
  return o;
}

Obj Display::newLine(float x1, float y1, float x2, float y2, Group* parent) {
  Obj o = make(this, Kind::Line);
  o->x1_ = x1, o->y1_ = y1, o->x2_ = x2, o->y2_ = y2;
  o->x_ = (x1 + x2) / 2, o->y_ = (y1 + y2) / 2;
  o->w_ = std::abs(x2 - x1), o->h_ = std::abs(y2 - y1);
  o->stroke_ = {1, 1, 1, 1};
  o->strokeWidth_ = 1;
  attach(o, parent);
  return o;
}

Obj Display::newText(const std::string& text, float x, float y, const std::string& font, float size,
                     const std::string& align, Group* parent) {
  Obj o = make(this, Kind::Text);
  o->x_ = x, o->y_ = y;
  o->text_ = text, o->font_ = font, o->fontSize_ = size, o->align_ = align;
  measure(*o);
  attach(o, parent);
  return o;
}

Obj Display::newImage(const std::string& file, float x, float y, Group* parent) {
  Obj o = make(this, Kind::Image);
  o->x_ = x, o->y_ = y, o->file_ = file;
  std::string path = assetDir_.empty() ? file : assetDir_ + "/" + file;
  if (auto size = readImageSize(path)) {
    o->w_ = float(size->w), o->h_ = float(size->h);
  } else if (log_) {
    log_("Could not load image\t" + file);
  }
  attach(o, parent);
  return o;
}

GroupObj Display::newGroup(Group* parent) {
  GroupObj g(new Group(this, Kind::Group));
  attach(g, parent);
  return g;
}

Obj Display::newTextField(float x, float y, float w, float h, Group* parent) {
  Obj o = make(this, Kind::TextField);
  o->x_ = x, o->y_ = y, o->w_ = std::max(0.0f, w), o->h_ = std::max(0.0f, h);
  o->fill_ = {1, 1, 1, 1};
  o->fontSize_ = 0;
  attach(o, parent);
  return o;
}

void Display::removeObject(DisplayObject* o) {
  if (!o || o->removed_ || o->display_ != this || o == root_.get()) return;
  o->damage();
  Group* parent = o->parent_;
  o->markRemoved();
  if (parent) {
    auto& v = parent->children_;
    // The erase may drop the last owner: finish with o before it.
    // From the end: what goes is most often what came last.
    auto rit = std::find_if(v.rbegin(), v.rend(), [o](const Obj& c) { return c.get() == o; });
    if (rit != v.rend()) {
      auto it = std::next(rit).base();
      Obj keep = *it;
      v.erase(it);
      keep->parent_ = nullptr;
    }
  }
}

namespace {
void collect(const Group& g, std::vector<const DisplayObject*>& out, bool groups) {
  for (const Obj& c : g.children()) {
    if (!c->visible()) continue;
    if (c->kind() == Kind::Group) {
      if (groups) out.push_back(c.get());
      collect(static_cast<const Group&>(*c), out, groups);
    } else {
      out.push_back(c.get());
    }
  }
}
}  // namespace

std::vector<const DisplayObject*> Display::drawOrder() const {
  std::vector<const DisplayObject*> out;
  collect(*root_, out, false);
  return out;
}

std::vector<Obj> Display::objectsAt(float x, float y) const {
  // Pre-order, reversed: later objects first, and a group after its children.
  std::vector<Obj> hits;
  std::function<void(const Group&)> walk = [&](const Group& g) {
    for (const Obj& c : g.children()) {
      if (!c->visible()) continue;
      if (c->bounds().contains(x, y)) hits.push_back(c);
      if (c->kind() == Kind::Group) walk(static_cast<const Group&>(*c));
    }
  };
  walk(*root_);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void Display::setTextMeasurer(std::shared_ptr<TextMeasurer> m) {
  measurer_ = m ? std::move(m) : approximateTextMeasurer();
  // Texts already made take the new measure.
  std::function<void(Group&)> walk = [&](Group& g) {
    for (const Obj& c : g.children_) {
      if (c->kind_ == Kind::Text) measure(*c);
      if (c->kind_ == Kind::Group) walk(static_cast<Group&>(*c));
    }
  };
  walk(*root_);
  changed_ = true;
  damage_.push_back({0, 0, float(contentW_), float(contentH_)});
}

void Display::noteDamage(const Rect& r) {
  changed_ = true;
  if (r.w <= 0 && r.h <= 0) return;
  // A new object coloured right away reports the same place twice...
  // So does a change inside a region already waiting.
  if (!damage_.empty()) {
    const Rect& last = damage_.back();
    if (r.x >= last.x && r.y >= last.y && r.x + r.w <= last.x + last.w &&
        r.y + r.h <= last.y + last.h)
      return;
  }
  // Nobody may take the damage for a long while (a test, a hidden window):
  // past a few dozen regions one covering region is as good and stays small.
  constexpr std::size_t kMostRegions = 64;
  if (damage_.size() >= kMostRegions) {
    Rect all = r;
    for (const Rect& d : damage_) all = unite(all, d);
    damage_.assign(1, all);
    return;
  }
  damage_.push_back(r);
}

std::vector<Rect> Display::takeDamage() {
  changed_ = false;
  std::vector<Rect> out;
  out.swap(damage_);
  return out;
}

std::string fitUtf8(const std::string& utf8, std::size_t maxBytes) {
  if (utf8.size() <= maxBytes) return utf8;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

}  // namespace plat
