// engine/core/Input.h — what the player did this frame: keys and raw pointer events, fed by the
// host (engine/platform) or the test harness before World::tick, read by components and by the UI
// event system. Key names are lower-case SDL-style names: "escape" (also the phone's back key), "k",
// "space", "return".
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
  int id = 0;            // -1 the mouse, 0.. touches
  PointerPhase phase = PointerPhase::Move;
  Vec2 position;         // screen pixels, origin bottom left
};

class Input {
 public:
  // Host side
  void pressKey(const std::string& name) {
    down_.insert(name);
    held_.insert(name);
  }
  void releaseKey(const std::string& name) {
    held_.erase(name);
    up_.insert(name);
  }
  void pushPointer(const PointerInput& p) {
    pointers_.push_back(p);
    lastPointer_ = p.position;
  }
  // The window lost focus or went to the background. The flag stays up until the end of the
  // next frame the World runs (a minimised window runs none until it comes back).
  void loseFocus() { focusLost_ = true; }
  // Called by the World at the end of each frame.
  void endFrame() {
    down_.clear();
    up_.clear();
    pointers_.clear();
    focusLost_ = false;
  }

  // Game side
  bool keyDown(const std::string& name) const { return down_.count(name) > 0; }  // pressed this frame
  bool keyUp(const std::string& name) const { return up_.count(name) > 0; }
  bool keyHeld(const std::string& name) const { return held_.count(name) > 0; }
  bool backPressed() const { return keyDown("escape"); }
  // The player left the game since the last frame (focus lost, minimised, sent to the background).
  bool focusLost() const { return focusLost_; }
  // This frame's pointer events in arrival order (the UI event system consumes them).
  const std::vector<PointerInput>& pointerEvents() const { return pointers_; }
  Vec2 lastPointerPosition() const { return lastPointer_; }

 private:
  std::unordered_set<std::string> down_, up_, held_;
  std::vector<PointerInput> pointers_;
  Vec2 lastPointer_;
  bool focusLost_ = false;
};

}  // namespace engine
