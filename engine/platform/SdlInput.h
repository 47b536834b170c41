// engine/platform/SdlInput.h — SDL's mouse, touch and key events as engine Input. Positions become
// device pixels with the origin at the bottom left (SDL gives window points from the top left, and
// touches as 0..1 of the window). The mouse is pointer -1 and each finger its own pointer 0, 1, …
// (the lowest free number while it is down). Touches SDL makes up from the mouse and mouse events
// it makes up from touches are dropped, so one finger is never two pointers. Key names are SDL's,
// lower-cased ("escape", "k", "space"); the phone's back key (AC Back) is "escape".
// Dependencies: SDL2, engine/core (Input).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Input.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  // The window's size in points and its drawable size in pixels (they differ on high-DPI screens).
  void setWindowGeometry(Vec2 points, Vec2 pixels);
  Vec2 pixels() const { return pixels_; }

  // Feeds one event into `input`; true when it was a pointer or key event.
  bool translate(const SDL_Event& e, Input& input);
  // Ends every gesture still down as a cancel (the window lost focus).
  void cancelAll(Input& input);
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

  // "escape" for Escape and AC Back, lower-case SDL names otherwise; "" for keys without a name.
  static std::string keyName(int32_t sdlKeycode);

 private:
  Vec2 fromWindow(float x, float y) const;
  Vec2 fromTouch(float x, float y) const;
  int fingerId(int64_t finger, bool create);

  Vec2 points_{1280, 720}, pixels_{1280, 720};
  bool mouseDown_ = false;
  Vec2 mouseAt_;
  std::map<int64_t, std::pair<int, Vec2>> fingers_;  // SDL finger → pointer id, last position
};

}  // namespace engine
