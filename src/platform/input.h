// Touch and tap delivery. Backends hand raw touches in content coordinates to
// Input; Input decides who hears them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display.h"

namespace plat {

enum class Phase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
  Phase phase = Phase::Began;
  float x = 0, y = 0;               // this event's point
  float xStart = 0, yStart = 0;     // where the touch began
  int id = 0;                       // the finger (0 for the mouse)
  DisplayObject* target = nullptr;  // the object being asked, null for screen-wide listeners
};

struct TapEvent {
  float x = 0, y = 0;
  DisplayObject* target = nullptr;
};

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

struct TextFieldEvent {
  TextFieldPhase phase = TextFieldPhase::Began;
  DisplayObject* target = nullptr;
  std::string text;           // the field's text (after the change while editing)
  std::string newCharacters;  // editing: the characters just entered ("" for a deletion)
  std::string oldText;        // editing: the text before the change
  int startPosition = 0;      // editing: where the change starts, in code points from 1
};

using ListenerId = std::uint64_t;

// Delivery rules:
//  - one finger at a time: while a touch is down, other fingers are ignored;
//  - a touch that begins outside the content area is dropped whole;
//  - the receivers of one event are fixed when its delivery begins: shown
//    objects under the point with a listener of that kind, topmost first, then
//    the screen-wide listeners in registration order; a receiver removed (or
//    whose listener changed) during the delivery is skipped, one added does
//    not get the event; a true result ends the delivery;
//  - when the began event of a touch was ended by an object's true result,
//    the touch's later events go to no screen-wide listener;
//  - a touch not cancelled whose end lies within 10 units of its beginning
//    gives one tap at the end point, after the ended event, to shown objects
//    there with a tap listener (topmost first, true ends);
//  - while input is blocked (a web pop-up covers the game) nothing is
//    delivered, and a touch in progress is cancelled: its later events are
//    dropped and it gives no tap.
class Input {
 public:
  explicit Input(Display& display) : display_(display) {}

  ListenerId addScreenTouchListener(TouchListener l);
  void removeScreenTouchListener(ListenerId id);  // unknown ids are ignored
  bool hasScreenTouchListener(ListenerId id) const;
  std::size_t screenTouchListenerCount() const { return screen_.size(); }

  // Called by backends.
  void touch(Phase phase, float x, float y, int finger = 0);
  void setBlocked(bool blocked);

  // Tests watch which listener a delivery runs: the watch is called just
  // before each touch or tap listener, with the object asked (null for a
  // screen-wide listener), the phase (Ended for a tap) and whether it is a tap.
  using ListenerWatch = std::function<void(const DisplayObject* target, Phase phase, bool tap)>;
  void setListenerWatch(ListenerWatch w) { watch_ = std::move(w); }
  bool blocked() const { return blocked_; }

  static constexpr float kTapSlop = 10;

 private:
  enum class Taken { No, ByObject, ByScreen };
  Taken deliverTouch(TouchEvent ev, bool toScreen);
  void deliverTap(float x, float y);
  bool inContent(float x, float y) const;

  Display& display_;
  std::map<ListenerId, TouchListener> screen_;  // ordered by registration
  ListenerId nextId_ = 1;
  bool down_ = false;
  int finger_ = 0;
  float startX_ = 0, startY_ = 0;
  bool screenCut_ = false;  // the began event was taken by a handler
  bool blocked_ = false;
  ListenerWatch watch_;
};

}  // namespace plat
