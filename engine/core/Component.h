// engine/core/Component.h — behaviour attached to a SceneObject.
//
// Lifecycle, called by the World (see World.h for the frame order):
//   awake()       once, when the object is first active in the hierarchy ("when created")
//   onEnable()    each time the component becomes enabled on an active object
//   start()       once, before the first frame the component is enabled
//   fixedUpdate() every physics step;  update() every frame;  lateUpdate() after the frame's tweens
//   onDisable()   each time it stops being enabled and active
//   onDestroy()   once, when its destruction takes effect at the end of the frame (if it was awake)
// Every call goes through the error boundary: an exception is logged and the frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ComponentPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class World;

// Which per-frame callbacks a class overrides, so the World only calls those.
enum CallbackBits : uint8_t {
  kCallsUpdate = 1,
  kCallsFixedUpdate = 2,
  kCallsLateUpdate = 4,
};

using RoutineId = uint64_t;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components come from a pool (see ComponentPool.h); the sized delete gets the real class size.
  static void* operator new(std::size_t size) { return pool::allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { pool::deallocate(p, size); }

  SceneObject& object() const { return *object_; }
  SceneObject* objectPtr() const { return object_; }
  World* world() const;
  const std::weak_ptr<LifeToken> lifeToken() const { return life_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool isAwake() const { return awake_; }
  bool isDestroyed() const { return !life_->alive; }
  bool isDestroying() const { return destroying_; }

  // Readable class name for logs and errors ("Timer", "Image").
  std::string typeName() const;

  // Scheduled calls of a registered method by name, on scaled time. They keep running while the
  // object is hidden or the component disabled and end when the component is destroyed. A
  // repeating call keeps exact time: every 0.01 s runs 100 times a second, several per frame when
  // due. An unknown method or a repeating interval not above 0 is logged and nothing is scheduled.
  void schedule(std::string method, float delay);
  void scheduleRepeating(std::string method, float delay, float interval);
  void cancelScheduled(std::string_view method);
  void cancelAllScheduled();
  bool isScheduled(std::string_view method) const;
  bool isScheduled() const;
  // The same with a callable (engine use).
  void scheduleCall(std::string label, float delay, std::function<void()> fn);

  // Routines owned by this component.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineId id) const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Which of update/fixedUpdate/lateUpdate class T overrides (detected at compile time).
  template <class T>
  static constexpr uint8_t callbackMaskOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kCallsLateUpdate;
    return m;
  }

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* object_ = nullptr;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroying_ = false;
  int32_t slot_[3] = {-1, -1, -1};  // positions in the World's update lists
};

}  // namespace engine
