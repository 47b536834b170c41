/*
 * Implements the tween handle and the functions that start tweens. A handle stores only the
 * system, a slot and a generation, and looks the state up anew on each call. Releasing a slot
 * raises its generation, so an old handle cannot touch a later tween in the same slot. The
 * shorthands all go through start, which gets the system from install, while cancelAll and
 * isTweening use only one that already exists.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween::Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
    : system_(system), slot_(slot), generation_(generation) {}

TweenState* Tween::state() const {
  TweenSystem* s = system_.get();
  return s ? s->stateOf(slot_, generation_) : nullptr;
}

Tween& Tween::setEase(Ease e) {
  if (TweenState* t = state()) t->ease = e;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Read only until the tween begins; a change after that has no effect.
  if (TweenState* t = state()) t->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::setLoop(TweenLoop loop, int count) {
  if (TweenState* t = state()) {
    t->loop = loop;
    // The count is in whole cycles, and a ping-pong cycle has two legs: PingPong with count 2 and
    // duration 0.5 lasts 2 seconds. Once ignores the count.
    t->count = count < 0 ? kLoopForever : (count == 0 ? 1 : count);
  }
  return *this;
}

Tween& Tween::setFrom(Vec3 from) {
  // One non-finite component rejects the whole vector, even on an axis the tween does not drive.
  // Called after the tween has begun, this still changes the start value used from the next step
  // on.
  if (TweenState* t = state(); t && std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(from.z)) {
    t->from = from;
    t->hasFrom = true;
  }
  return *this;
}

Tween& Tween::setOnComplete(std::function<void()> fn, const Component* owner) {
  if (TweenState* t = state()) {
    t->onComplete = std::move(fn);
    t->owner.reset(const_cast<Component*>(owner));
    // Kept apart from the reference, which reads as null once the owner is gone; finish must tell
    // that case from a callback that never had an owner.
    t->hasOwner = owner != nullptr;
  }
  return *this;
}

Tween& Tween::setUnscaledTime(bool on) {
  if (TweenState* t = state()) t->unscaled = on;
  return *this;
}

void Tween::cancel() {
  if (TweenSystem* s = system_.get()) s->cancel(slot_, generation_);
}

bool Tween::isRunning() const {
  TweenState* t = state();
  // Also true while the delay is being waited out. The target is checked too, because the slot of
  // a destroyed object stays live until the system's next pass.
  return t && t->target;
}

namespace tween {

Tween start(SceneObject& obj, TweenProperty property, uint8_t axes, Vec3 to, float duration) {
  World* w = obj.world();
  if (!w || obj.isDestroying()) return {};
  // The new tween takes its first step in a later pass of the system, never inside this call, so
  // setters chained on the result still apply from its beginning.
  return install(*w).add(obj, property, axes, to, duration);
}

Tween moveAnchored(SceneObject& o, Vec2 to, float d) {
  // The zero depth is never written: the axes mask leaves z out, and the object keeps its own. The
  // single-axis shorthands below rely on the same.
  return start(o, TweenProperty::AnchoredPosition, kAxesXY, {to, 0}, d);
}
Tween moveAnchored3D(SceneObject& o, Vec3 to, float d) {
  return start(o, TweenProperty::AnchoredPosition, kAxesXYZ, to, d);
}
Tween moveAnchoredX(SceneObject& o, float x, float d) {
  return start(o, TweenProperty::AnchoredPosition, kAxisX, {x, 0, 0}, d);
}
Tween moveAnchoredY(SceneObject& o, float y, float d) {
  return start(o, TweenProperty::AnchoredPosition, kAxisY, {0, y, 0}, d);
}
Tween moveLocal(SceneObject& o, Vec3 to, float d) { return start(o, TweenProperty::LocalPosition, kAxesXYZ, to, d); }
Tween moveLocalX(SceneObject& o, float x, float d) {
  return start(o, TweenProperty::LocalPosition, kAxisX, {x, 0, 0}, d);
}
Tween moveLocalY(SceneObject& o, float y, float d) {
  return start(o, TweenProperty::LocalPosition, kAxisY, {0, y, 0}, d);
}
Tween moveWorld(SceneObject& o, Vec3 to, float d) { return start(o, TweenProperty::WorldPosition, kAxesXYZ, to, d); }
Tween moveWorldX(SceneObject& o, float x, float d) {
  return start(o, TweenProperty::WorldPosition, kAxisX, {x, 0, 0}, d);
}
Tween moveWorldY(SceneObject& o, float y, float d) {
  return start(o, TweenProperty::WorldPosition, kAxisY, {0, y, 0}, d);
}
Tween scale(SceneObject& o, Vec3 to, float d) { return start(o, TweenProperty::Scale, kAxesXYZ, to, d); }
Tween size(SceneObject& o, Vec2 to, float d) { return start(o, TweenProperty::Size, kAxesXY, {to, 0}, d); }
Tween rotate(SceneObject& o, Vec3 euler, float d) { return start(o, TweenProperty::Rotation, kAxesXYZ, euler, d); }

void cancelAll(const SceneObject& obj) {
  if (World* w = obj.world())
    if (TweenSystem* s = system(*w)) s->cancelAll(obj);
}

bool isTweening(const SceneObject& obj) {
  World* w = obj.world();
  TweenSystem* s = w ? system(*w) : nullptr;
  return s && s->isTweening(obj);
}

}  // namespace tween
}  // namespace engine
