// engine/core/WorldService.h — one component of class T per World that a layer keeps its state in
// (the tween, contact and audio systems): it lives on a hidden object of the persistent scene, is
// made on first use, and is found again quickly (the last lookup is cached; the cache reads empty
// once that component is gone, so a later world is looked up afresh).
//
//   TweenSystem& s = service::install<TweenSystem>(world, "TweenSystem");  // calls s.attach(world)
//   TweenSystem* t = service::find<TweenSystem>(world);                    // null when not installed
//
// T needs `void attach(World&)`, called once when it is made. Main thread only.
// Dependencies: World, Ref.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine::service {

namespace detail {
template <class T>
struct Cache {
  static inline const World* world = nullptr;
  static inline Ref<T> component;
};
}  // namespace detail

template <class T>
T* find(const World& world) {
  using C = detail::Cache<T>;
  if (C::world == &world)
    if (T* s = C::component.get(); s && s->world() == &world) return s;
  T* found = world.template findObjectOfType<T>(true);
  C::world = &world;
  C::component.reset(found);
  return found;
}

template <class T>
T& install(World& world, const char* objectName) {
  if (T* s = find<T>(world)) return *s;
  SceneObject& obj = world.createObject(objectName, nullptr, &world.persistentScene());
  obj.hiddenFromTree = true;
  T& s = obj.addComponent<T>();
  s.attach(world);
  detail::Cache<T>::world = &world;
  detail::Cache<T>::component.reset(&s);
  return s;
}

}  // namespace engine::service
