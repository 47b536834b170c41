// engine/core/Input.h — what the player did this frame: keys and raw pointer events, fed by the
// host (engine/platform) or the test harness before World::tick, read by components and by the UI
// event system. Key names are lower-case SDL-style names: "escape" (also the phone's back key), "k",
// "space", "return".
//
// Components that follow a finger read pointer state, never events (the UI event system alone
// dispatches those):
//   const PointerState p = world()->input().primaryPointer();
//   if (p.wentDown) start = p.position;  if (p.held) end = p.position;
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerInput {
  int id = 0;  // -1 the mouse, 0.. touches
  PointerPhase phase = PointerPhase::Move;
  Vec2 position;  // screen pixels, origin bottom left
};

// One pointer as of this frame. `wentDown` and `wentUp` hold for the frame the press or the
// release arrived in (both for a tap inside one frame); a cancel (focus lost) ends a press as a
// release does, with `cancelled` set.
struct PointerState {
  int id = 0;         // -1 the mouse, 0.. touches
  Vec2 position;      // screen pixels, origin bottom left: the last one seen
  bool held = false;  // down now
  bool wentDown = false;
  bool wentUp = false;
  bool cancelled = false;
  bool seen = false;  // false: no such pointer (the default of primaryPointer before any input)
  // Names the current (or last) press: a press that began later has a greater number, so a
  // reader can tell a press that began after some moment (eventCount() then) from an older one.
  uint64_t pressOrder = 0;
  Vec2 pressPosition;  // where the current (or last) press began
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
  void pushPointer(const PointerInput& p);
  // The window lost focus or went to the background. The flag stays up until the end of the
  // next frame the World runs (a minimised window runs none until it comes back).
  void loseFocus() { focusLost_ = true; }
  // Called by the World at the end of each frame.
  void endFrame();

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
  // How many pointer events have come so far: every press after now has a greater pressOrder.
  uint64_t eventCount() const { return order_; }

  // A pointer that is held or had an event this frame; null otherwise. The last pointer seen stays
  // readable after its release. The pointer is good until the next pointer event comes in.
  const PointerState* pointer(int id) const;
  // The pointer held longest; with none held, the last one seen (resting where it was lifted).
  PointerState primaryPointer() const;
  bool anyPointerHeld() const;

 private:
  struct Tracked {
    PointerState state;
    uint64_t pressOrder = 0;  // when its current press began
    uint64_t seenOrder = 0;   // when its last event came
  };
  Tracked* tracked(int id);

  std::unordered_set<std::string> down_, up_, held_;
  std::vector<PointerInput> pointers_;
  Vec2 lastPointer_;
  std::vector<Tracked> tracked_;  // a handful: fingers in use and the last one seen
  uint64_t order_ = 0;
  bool focusLost_ = false;
};

}  // namespace engine
