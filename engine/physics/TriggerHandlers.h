// engine/physics/TriggerHandlers.h — the interfaces a component inherits to hear trigger contacts.
//
//   struct ShardCatcher : Component, ContactHandler3D {
//     void onContactBegin3D(SceneObject& other) override { ... }
//     void onContactEnd3D(SceneObject& other) override { ... }
//   };
// Every enabled handling component of both objects of a contact hears it, in component order,
// inside the error boundary. 2D areas only meet 2D areas and 3D areas only 3D ones. Each contact
// reports begin once and end once: when the areas stop overlapping, when one of them is disabled
// or hidden (at the next physics step), or when one is destroyed (at once, while both objects
// still exist). A component of a hidden, disabled or destroying object hears nothing.
// Dependencies: none.
#pragma once

namespace engine {

class SceneObject;

class ContactHandler2D {
 public:
  virtual ~ContactHandler2D() = default;
  virtual void onContactBegin2D(SceneObject& other) { (void)other; }
  virtual void onContactEnd2D(SceneObject& other) { (void)other; }
};

class ContactHandler3D {
 public:
  virtual ~ContactHandler3D() = default;
  virtual void onContactBegin3D(SceneObject& other) { (void)other; }
  virtual void onContactEnd3D(SceneObject& other) { (void)other; }
};

}  // namespace engine
