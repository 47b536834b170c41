// engine/tween/TweenSystem.h — the running tweens of one World, advanced once a frame in the
// Tweens phase. tween::install(world) creates it once on a hidden object of the persistent scene;
// starting a tween installs it when needed. Tweens live in slots with generations, so handles and
// cancels are O(1) and stay safe when callbacks start or cancel tweens during the pass (tweens
// started during a pass first move in the next frame).
// See Tween.h for the rules of a tween.
// Dependencies: engine/core, Tween, Ease.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

struct TweenState {
  Ref<SceneObject> target;
  TweenProperty property = TweenProperty::AnchoredPosition;
  uint8_t axes = kAxesXYZ;
  Vec3 from, to;
  bool hasFrom = false;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  TweenLoop loop = TweenLoop::Once;
  int count = 1;
  bool unscaled = false;
  std::function<void()> onComplete;
  Ref<Component> owner;
  bool hasOwner = false;

  bool begun = false;
  bool begunThisFrame = false;
  double waited = 0;   // of the delay; once begun, the part of this frame left after it
  double elapsed = 0;  // since it began, wrapped for endless loops
};

class TweenSystem : public Component {
 public:
  // A new tween of `property` (the axes masked in) to `to` over `duration` seconds (tween::start calls it).
  Tween add(SceneObject& obj, TweenProperty property, uint8_t axes, Vec3 to, float duration);
  // One frame of every tween (the Tweens phase calls this with the frame's times).
  void advance(float scaledDt, float unscaledDt);
  void cancelAll(const SceneObject& obj);
  bool isTweening(const SceneObject& obj) const;
  size_t runningCount() const { return live_; }

  // For handles: the tween in that slot while it is still the same one, else null.
  TweenState* stateOf(uint32_t slot, uint32_t generation);
  void cancel(uint32_t slot, uint32_t generation);

  void attach(World& world);
  void onDestroy() override;

 private:
  struct Slot {
    TweenState state;
    uint32_t generation = 0;
    bool live = false;
  };
  // Advances one tween; it ends there when it completes or its object is gone.
  void step(uint32_t index, double dt);
  void begin(uint32_t index);
  bool endsWithin(const TweenState& t, double dt) const;
  double frameStep(const TweenState& t) const;
  void finish(uint32_t index);
  void release(uint32_t index);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
  bool inPass_ = false;
  double scaledDt_ = 0, unscaledDt_ = 0;  // of the frame being advanced
  World* world_ = nullptr;
  int systemId_ = 0;
};

namespace tween {

// Creates the world's tween system (once) and returns it.
TweenSystem& install(World& world);
// The world's tween system, or null when none was installed.
TweenSystem* system(const World& world);

}  // namespace tween

// Registers the Ease and TweenLoop enums with the type registry; safe to call repeatedly.
void registerTweenTypes();

}  // namespace engine
