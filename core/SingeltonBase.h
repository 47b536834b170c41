// core/SingeltonBase.h — the base of the game's managers (GameManager, SoundManager,
// SubMenusManager, MenuManager, GAManager, GCManager): one instance per manager class T for the
// whole process.
//
// Instance(): the registered T while it lives; else the first T found in the loaded scenes; else
// a new T on a fresh unnamed object that is active, left out of tree listings, never saved, and
// kept across scene loads. A T registers itself when it is created (awake) only if no live T is
// registered, so with two copies the first stays the instance. A class that overrides awake()
// calls SingeltonBase<T>::awake() first. The instance is forgotten when a new World is made (its
// reset registers itself on first use); a scene load keeps it, as managers live across loads.
#pragma once

#include <typeinfo>

#include "core/GameWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

template <class T>
class SingeltonBase : public engine::Component {
 public:
  static inline engine::Ref<T> _instance;

  static T& Instance() {
    registerReset();
    if (T* live = _instance.get()) return *live;
    engine::World& world = GameWorld::requireWorld();
    if (T* found = world.findObjectOfType<T>()) {
      _instance.reset(found);
      return *found;
    }
    engine::SceneObject& obj = world.createObject("", nullptr, &world.persistentScene());
    obj.hiddenFromTree = true;
    world.keepAcrossLoads(&obj);
    T& made = obj.addComponent<T>();
    if (!_instance) _instance.reset(&made);
    return *_instance.get();
  }

  // True when a live instance exists; never creates one.
  static bool HasInstance() { return static_cast<bool>(_instance); }

  void awake() override {
    registerReset();
    if (!_instance) _instance.reset(static_cast<T*>(this));
  }

 private:
  static void registerReset() {
    static const bool done = (engine::registerStaticReset(typeid(T).name(), [] { _instance.reset(); }), true);
    (void)done;
  }
};
