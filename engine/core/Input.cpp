/*
 * Folds raw pointer events into one record per pointer id and stamps each event with a rising
 * order number that the queries compare. The host pushes events, the frame's code reads the
 * records, and endFrame then clears the one-frame flags and drops stale records, so it has to run
 * after the readers.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

Input::Tracked* Input::tracked(int id) {
  for (auto& t : tracked_)
    if (t.state.id == id) return &t;
  return nullptr;
}

void Input::pushPointer(const PointerInput& p) {
  pointers_.push_back(p);
  lastPointer_ = p.position;
  Tracked* t = tracked(p.id);
  if (!t) {
    tracked_.push_back({});
    t = &tracked_.back();
    t->state.id = p.id;
  }
  PointerState& s = t->state;
  s.position = p.position;
  s.seen = true;
  t->seenOrder = ++order_;
  switch (p.phase) {
    case PointerPhase::Down:
      s.held = true;
      s.wentDown = true;
      // Only a press sets these stamps, so later moves leave a pointer's age as a press unchanged.
      t->pressOrder = s.pressOrder = order_;
      s.pressPosition = p.position;
      break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      // A release of a press never seen still says where the pointer is, but ends nothing.
      if (s.held) s.wentUp = true;
      // Both flags depend on held, so they are set before it is cleared.
      s.cancelled = s.held && p.phase == PointerPhase::Cancel;
      s.held = false;
      break;
    case PointerPhase::Move: break;
  }
}

void Input::endFrame() {
  down_.clear();
  up_.clear();
  pointers_.clear();
  focusLost_ = false;
  // Keep the pointers still held and the last one seen; host ids may be anything, so the rest go.
  uint64_t last = 0;
  for (auto& t : tracked_) last = std::max(last, t.seenOrder);
  // If touch 0 was lifted at stamp 5 and touch 1 at stamp 7, only touch 1 stays readable.
  std::erase_if(tracked_, [last](const Tracked& t) { return !t.state.held && t.seenOrder != last; });
  for (auto& t : tracked_) t.state.wentDown = t.state.wentUp = t.state.cancelled = false;
}

const PointerState* Input::pointer(int id) const {
  for (auto& t : tracked_)
    if (t.state.id == id) return &t.state;
  return nullptr;
}

PointerState Input::primaryPointer() const {
  const Tracked* best = nullptr;
  for (auto& t : tracked_)
    if (t.state.held && (!best || t.pressOrder < best->pressOrder)) best = &t;
  if (!best)
    for (auto& t : tracked_)
      if (!best || t.seenOrder > best->seenOrder) best = &t;
  return best ? best->state : PointerState{};
}

bool Input::anyPointerHeld() const {
  return std::any_of(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return t.state.held; });
}

}  // namespace engine
