#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

// The three kinds of position are one family: a tween of one replaces a tween of another.
int familyOf(TweenProperty p) {
  switch (p) {
    case TweenProperty::AnchoredPosition:
    case TweenProperty::LocalPosition:
    case TweenProperty::WorldPosition: return 0;
    case TweenProperty::Scale: return 1;
    case TweenProperty::Size: return 2;
    case TweenProperty::Rotation: return 3;
  }
  return 4;
}

Vec3 readValue(const SceneObject& o, TweenProperty p) {
  const Transform& t = o.transform();
  switch (p) {
    case TweenProperty::AnchoredPosition: return {t.anchoredPosition, t.position.z};
    case TweenProperty::LocalPosition: return o.localPosition();
    case TweenProperty::WorldPosition: return o.worldPosition();
    case TweenProperty::Scale: return t.scale;
    case TweenProperty::Size: return {t.sizeDelta, 0};
    case TweenProperty::Rotation: return t.eulerAngles;
  }
  return {};
}

Vec3 merge(Vec3 base, Vec3 v, uint8_t axes) {
  if (axes & kAxisX) base.x = v.x;
  if (axes & kAxisY) base.y = v.y;
  if (axes & kAxisZ) base.z = v.z;
  return base;
}

void writeValue(SceneObject& o, TweenProperty p, uint8_t axes, Vec3 v) {
  Transform& t = o.transform();
  Vec3 m = merge(readValue(o, p), v, axes);
  switch (p) {
    case TweenProperty::AnchoredPosition:
      t.anchoredPosition = m.xy();
      t.position.z = m.z;
      break;
    case TweenProperty::LocalPosition: o.setLocalPosition(m); break;
    case TweenProperty::WorldPosition: o.setWorldPosition(m); break;
    case TweenProperty::Scale: t.scale = m; break;
    case TweenProperty::Size: t.sizeDelta = m.xy(); break;
    case TweenProperty::Rotation: t.eulerAngles = m; break;
  }
}

float finiteOrZero(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

Tween TweenSystem::add(SceneObject& obj, TweenProperty property, uint8_t axes, Vec3 to, float duration) {
  if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) {
    Log::warn("Tween of " + obj.path() + " ignored: its end value is not a number");
    return {};
  }
  uint32_t index;
  if (!inPass_ && !free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.live = true;
  s.state = TweenState{};
  s.state.target.reset(&obj);
  s.state.property = property;
  s.state.axes = axes & kAxesXYZ;
  s.state.to = to;
  s.state.duration = finiteOrZero(duration);
  ++live_;
  return Tween(this, index, s.generation);
}

TweenState* TweenSystem::stateOf(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return (s.live && s.generation == generation) ? &s.state : nullptr;
}

void TweenSystem::cancel(uint32_t slot, uint32_t generation) {
  if (stateOf(slot, generation)) release(slot);
}

void TweenSystem::release(uint32_t index) {
  Slot& s = slots_[index];
  if (!s.live) return;
  s.live = false;
  ++s.generation;
  s.state = TweenState{};  // drops the callback and what it holds
  free_.push_back(index);
  --live_;
}

void TweenSystem::cancelAll(const SceneObject& obj) {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live && slots_[i].state.target == &obj) release(i);
}

bool TweenSystem::isTweening(const SceneObject& obj) const {
  for (const Slot& s : slots_)
    if (s.live && s.state.target == &obj) return true;
  return false;
}

void TweenSystem::advance(float scaledDt, float unscaledDt) {
  inPass_ = true;
  const uint32_t n = static_cast<uint32_t>(slots_.size());  // tweens started meanwhile wait a frame
  scaledDt_ = scaledDt;
  unscaledDt_ = unscaledDt;
  // Tweens whose delay ends now begin first, so the running tweens they replace do not move
  // once more in this frame before the new one reads its start value.
  for (uint32_t i = 0; i < n; ++i) {
    if (!slots_[i].live || slots_[i].state.begun) continue;
    TweenState& t = slots_[i].state;
    SceneObject* obj = t.target.get();
    if (!obj || obj->isDestroying()) continue;  // ended by its step below
    t.waited += frameStep(t);
    if (t.waited < t.delay) continue;
    t.waited -= t.delay;
    t.begunThisFrame = true;
    begin(i);
  }
  for (uint32_t i = 0; i < n; ++i) {
    if (!slots_[i].live) continue;
    TweenState& t = slots_[i].state;
    if (!t.begun) continue;  // still waiting out its delay
    double dt = t.begunThisFrame ? t.waited : frameStep(t);
    t.begunThisFrame = false;
    step(i, dt);
  }
  // Targets destroyed while their tween waits out its delay end here, silently.
  for (uint32_t i = 0; i < n; ++i) {
    if (!slots_[i].live || slots_[i].state.begun) continue;
    SceneObject* obj = slots_[i].state.target.get();
    if (!obj || obj->isDestroying()) release(i);
  }
  inPass_ = false;
}

double TweenSystem::frameStep(const TweenState& t) const {
  double dt = t.unscaled ? unscaledDt_ : scaledDt_;
  return std::isfinite(dt) && dt > 0 ? dt : 0;
}

bool TweenSystem::endsWithin(const TweenState& t, double dt) const {
  if (t.loop != TweenLoop::Once && t.count < 0) return false;
  const double legs = t.loop == TweenLoop::Once ? 1.0 : (t.loop == TweenLoop::PingPong ? 2.0 : 1.0) * t.count;
  return t.duration <= 0 || t.elapsed + dt >= legs * t.duration;
}

// The tween begins: it replaces the running tweens of the same object, property family and axes,
// then takes its start value. A replaced tween that would end in this very frame ends first (its
// callback runs), so a tween chained behind it by a delay starts from its end value.
void TweenSystem::begin(uint32_t index) {
  SceneObject* obj = slots_[index].state.target.get();
  const int family = familyOf(slots_[index].state.property);
  const uint8_t axes = slots_[index].state.axes;
  for (uint32_t j = 0; j < slots_.size(); ++j) {
    if (j == index || !slots_[j].live) continue;
    TweenState& o = slots_[j].state;
    if (!o.begun || familyOf(o.property) != family || !(o.target == obj)) continue;
    if (endsWithin(o, frameStep(o))) {
      finish(j);  // may start or cancel tweens; slots_ may grow but not move our index
      continue;
    }
    o.axes &= static_cast<uint8_t>(~axes);
    if (o.axes == 0) release(j);
  }
  if (!slots_[index].live) return;  // a completion callback cancelled it
  TweenState& t = slots_[index].state;
  t.begun = true;
  if (!t.hasFrom) t.from = readValue(*obj, t.property);
}

void TweenSystem::step(uint32_t index, double dt) {
  TweenState& t = slots_[index].state;
  SceneObject* obj = t.target.get();
  if (!obj || obj->isDestroying()) {
    release(index);  // silently: nothing is left to move or to tell
    return;
  }
  t.elapsed += dt;
  const bool pingPong = t.loop == TweenLoop::PingPong;
  const bool endless = t.loop != TweenLoop::Once && t.count < 0;
  const double legs = t.loop == TweenLoop::Once ? 1.0 : (pingPong ? 2.0 : 1.0) * t.count;
  if (t.duration <= 0 || (!endless && t.elapsed >= legs * t.duration)) {
    finish(index);
    return;
  }
  if (endless) t.elapsed = std::fmod(t.elapsed, (pingPong ? 2.0 : 1.0) * t.duration);  // keeps precision
  double leg = std::floor(t.elapsed / t.duration);
  float p = static_cast<float>((t.elapsed - leg * t.duration) / t.duration);
  if (pingPong && static_cast<int64_t>(leg) % 2 == 1) p = 1 - p;
  writeValue(*obj, t.property, t.axes, lerp(t.from, t.to, easeValue(t.ease, p)));
}

// The last cycle is over: the end value (the start value after a ping-pong), then the callback.
void TweenSystem::finish(uint32_t index) {
  TweenState& t = slots_[index].state;
  bool pingPong = t.loop == TweenLoop::PingPong && t.duration > 0;
  writeValue(*t.target.get(), t.property, t.axes, pingPong ? t.from : t.to);
  std::function<void()> fn = std::move(t.onComplete);
  Ref<Component> owner = t.owner;
  bool hasOwner = t.hasOwner;
  release(index);  // before the callback, which may start or cancel tweens
  if (!fn || (hasOwner && !owner)) return;
  runGuarded(owner.get(), "tween completion", fn);
}

void TweenSystem::attach(World& world) {
  if (world_) return;
  world_ = &world;
  systemId_ = world.addSystem(FramePhase::Tweens,
                              [this](World& w) { advance(w.time().deltaTime, w.time().unscaledDeltaTime); });
}

void TweenSystem::onDestroy() {
  if (world_) world_->removeSystem(systemId_);
  world_ = nullptr;
}

namespace tween {

TweenSystem* system(const World& world) { return service::find<TweenSystem>(world); }
TweenSystem& install(World& world) { return service::install<TweenSystem>(world, "TweenSystem"); }

}  // namespace tween

void registerTweenTypes() {
  registerEnum<TweenLoop>("TweenLoop", {{"Once", TweenLoop::Once},
                                        {"Repeat", TweenLoop::Repeat},
                                        {"PingPong", TweenLoop::PingPong}});
  registerEnum<Ease>("Ease", {{"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
                              {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
                              {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
                              {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
                              {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
                              {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
                              {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
                              {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
                              {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
                              {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
                              {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
                              {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
                              {"InOutBounce", Ease::InOutBounce}, {"InElastic", Ease::InElastic},
                              {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
                              {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
                              {"InOutBack", Ease::InOutBack}});
}

}  // namespace engine
