/*
 * Decides whether a press counts for the task on offer. offer notes the input's event count, and
 * the tests compare a press's order number with it, so a finger already down does nothing. The
 * queries add their own condition on top: sliding in, pressing down, holding, carrying from
 * elsewhere or lifting. watchWipe keeps a running stroke between calls, and spotTaken tells it
 * that the press achieved something.
 */
#include "surgery/Gestures.h"

#include <cmath>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/Slips.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

bool Gestures::counts(const engine::World& w, int pointerId) {
  const engine::Input& input = w.input();
  const engine::PointerState* p = input.pointer(pointerId);
  if (!p || !(p->held || p->wentDown)) return false;  // a hover
  // With offeredAt_ at 12, a press numbered 12 or lower is ignored for as long as it lasts, and 13
  // counts.
  if (p->pressOrder <= offeredAt_) return false;      // begun before the task was offered
  return input.primaryPointer().id == pointerId;      // a second finger adds nothing
}

void Gestures::offer(const engine::World& w) { offeredAt_ = w.input().eventCount(); }

// A finger that slides in is held without having gone down this frame. Under Tap to place, a press
// landing directly counts too.
bool Gestures::arrives(const engine::World& w, int pointerId) {
  if (!counts(w, pointerId)) return false;
  const engine::PointerState* p = w.input().pointer(pointerId);
  if (p->held && !p->wentDown) return true;
  return controlscheme::effective() == ControlScheme::TapToPlace;
}

bool Gestures::dabs(const engine::World& w, int pointerId) {
  if (!counts(w, pointerId)) return false;
  // No null test is needed, since counts has already found this pointer.
  return w.input().pointer(pointerId)->wentDown;
}

bool Gestures::fresh(const engine::World& w, int pointerId) { return counts(w, pointerId); }

bool Gestures::strokes(const engine::World& w, int pointerId) {
  if (!counts(w, pointerId)) return false;
  return w.input().pointer(pointerId)->held;
}

// Zero stands for no press, and stillCarrying refuses it. A touch that went down and up within one
// frame is no longer held, so it also gives 0.
uint64_t Gestures::freshPress(const engine::World& w, int pointerId) {
  if (!counts(w, pointerId)) return 0;
  const engine::PointerState* p = w.input().pointer(pointerId);
  return p->held ? p->pressOrder : 0;
}

bool Gestures::carriesOnto(const engine::World& w, const engine::Rect& target) {
  const engine::PointerState p = w.input().primaryPointer();
  if (!p.seen || p.pressOrder <= offeredAt_) return false;
  if (controlscheme::effective() == ControlScheme::TapToPlace) return p.held || p.wentUp;
  // The press must have begun outside the target, so pressing on it directly carries nothing. The
  // frame of the lift still counts.
  return (p.held || p.wentUp) && !target.contains(p.pressPosition);
}

bool Gestures::stillCarrying(const engine::World& w, uint64_t press) {
  const engine::PointerState p = w.input().primaryPointer();
  if (!p.seen || press == 0) return false;
  // Tap to place accepts any press since the offer, as picking and placing are separate taps;
  // otherwise it must be the same press.
  if (controlscheme::effective() == ControlScheme::TapToPlace) return p.pressOrder > offeredAt_ && (p.held || p.wentUp);
  return (p.held || p.wentUp) && p.pressOrder == press;
}

std::optional<engine::Vec2> Gestures::letGo(const engine::World& w) {
  const engine::PointerState p = w.input().primaryPointer();
  if (!p.seen || !p.wentUp || p.cancelled || p.pressOrder <= offeredAt_) return std::nullopt;
  return p.position;
}

// Remembers the press, not the spot: one spot taken at any time before the lift is judged keeps
// the whole stroke from being a miss.
void Gestures::spotTaken(const engine::World& w, int pointerId) {
  if (const engine::PointerState* p = w.input().pointer(pointerId)) spotPress_ = p->pressOrder;
}

void Gestures::watchWipe(const engine::World& w) {
  const engine::PointerState p = w.input().primaryPointer();
  if (!p.seen || p.pressOrder <= offeredAt_) return;
  if (p.pressOrder != strokePress_) {
    if (!p.held && !p.wentUp) return;
    strokePress_ = p.pressOrder;
    strokeStart_ = strokeLast_ = p.position;
    strokeLength_ = 0;
  }
  const engine::Vec2 d = p.position - strokeLast_;
  // Adds up the path, not the distance from the start, so 30 pixels out and 30 back make 60. It
  // needs a call on the frame of the lift, the only one in which a miss is recorded.
  strokeLength_ += std::sqrt(d.x * d.x + d.y * d.y);
  strokeLast_ = p.position;
  if (!p.wentUp || p.cancelled) return;
  // A tap is no stroke (under Tap to place it is the gesture itself), and a cancelled press
  // (focus lost, a pause) is no miss.
  if (strokeLength_ >= kStrokePixels && spotPress_ != p.pressOrder) Slips::record(SlipKind::MissedWipe);
}

void Gestures::reset() {
  offeredAt_ = strokePress_ = spotPress_ = 0;
  strokeLength_ = 0;
}

void Gestures::registerType() {
  engine::registerStaticReset(
      "Gestures", [] { reset(); }, GameWorld::kLevelStatics);
}
