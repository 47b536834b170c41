/*
 * Turns SDL events into engine pointer and key events, converting positions with the last window
 * geometry it was given. The mouse button's state and the table of fingers that are down carry
 * each gesture from its press to its release. Releases without a known press are dropped, and
 * cancelAll() ends whatever is still down at its last known position.
 */
#include "engine/platform/SdlInput.h"

#include <cctype>
#include <set>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_touch.h>

namespace engine {

void SdlInput::setWindowGeometry(Vec2 points, Vec2 pixels) {
  // A size with a zero or negative side is ignored, which keeps fromWindow() from dividing by
  // zero.
  if (points.x > 0 && points.y > 0) points_ = points;
  if (pixels.x > 0 && pixels.y > 0) pixels_ = pixels;
}

Vec2 SdlInput::fromWindow(float x, float y) const {
  float sx = pixels_.x / points_.x, sy = pixels_.y / points_.y;
  // With 640×360 points on 1280×720 pixels, the window point (100, 50) becomes (200, 620).
  return {x * sx, pixels_.y - y * sy};
}

Vec2 SdlInput::fromTouch(float x, float y) const { return {x * pixels_.x, (1 - y) * pixels_.y}; }

int SdlInput::fingerId(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second.first;
  // -2 is neither the mouse's -1 nor a finger's number, so translate() can tell an unknown finger
  // by it.
  if (!create) return -2;
  std::set<int> used;
  // Numbers are reused: with 0 and 2 still down, the next finger gets 1.
  for (auto& [f, v] : fingers_) used.insert(v.first);
  int id = 0;
  while (used.count(id)) ++id;
  fingers_[finger] = {id, {}};
  return id;
}

std::string SdlInput::keyName(int32_t sdlKeycode) {
  if (sdlKeycode == SDLK_AC_BACK || sdlKeycode == SDLK_ESCAPE) return "escape";
  std::string name = SDL_GetKeyName(sdlKeycode);
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // bytes of non-ASCII key names can be.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool SdlInput::translate(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouseAt_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (!down && !mouseDown_) return false;  // a release of a press we never saw
      mouseDown_ = down;
      input.pushPointer({-1, down ? PointerPhase::Down : PointerPhase::Up, mouseAt_});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      mouseAt_ = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.pushPointer({-1, PointerPhase::Move, mouseAt_});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      bool down = e.type == SDL_FINGERDOWN, up = e.type == SDL_FINGERUP;
      int id = fingerId(e.tfinger.fingerId, down);
      if (id < -1) return false;  // motion or release of a finger we never saw go down
      Vec2 at = fromTouch(e.tfinger.x, e.tfinger.y);
      // The entry exists by now; its position is kept for a later cancelAll().
      fingers_[e.tfinger.fingerId].second = at;
      input.pushPointer({id, down ? PointerPhase::Down : up ? PointerPhase::Up : PointerPhase::Move, at});
      if (up) fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::string name = keyName(e.key.keysym.sym);
      if (name.empty()) return false;
      if (e.type == SDL_KEYDOWN) {
        // A held key is reported once, at its first press.
        if (e.key.repeat) return false;
        input.pressKey(name);
      } else {
        input.releaseKey(name);
      }
      return true;
    }
    default: return false;
  }
}

void SdlInput::cancelAll(Input& input) {
  if (mouseDown_) input.pushPointer({-1, PointerPhase::Cancel, mouseAt_});
  // With the press forgotten, a release that arrives after the cancel is dropped.
  mouseDown_ = false;
  for (auto& [finger, v] : fingers_) input.pushPointer({v.first, PointerPhase::Cancel, v.second});
  fingers_.clear();
}

}  // namespace engine
