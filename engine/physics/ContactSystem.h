// engine/physics/ContactSystem.h — the trigger contacts of one World: a 2D and a 3D contact pass,
// run in every physics step (the PhysicsStep phase, after fixedUpdate). physics::install(world)
// creates it once on a hidden object of the persistent scene; trigger areas install it themselves
// when they first become active.
// Dependencies: engine/core, ContactPass.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactPass.h"

namespace engine {

class World;

class ContactSystem : public Component {
 public:
  ContactPass& pass2D() { return pass2D_; }
  ContactPass& pass3D() { return pass3D_; }
  ContactPass& passFor(bool is3D) { return is3D ? pass3D_ : pass2D_; }
  // One contact step of both passes (the world calls it every physics step).
  void step();

  // Adds the physics-step system (install does this once).
  void attach(World& world);
  void onDestroy() override;

 private:
  ContactPass pass2D_{false};
  ContactPass pass3D_{true};
  World* world_ = nullptr;
  int systemId_ = 0;
};

namespace physics {

// Creates the world's contact system (once) and returns it.
ContactSystem& install(World& world);
// The world's contact system, or null when none was installed.
ContactSystem* system(const World& world);
// Finds the contacts of where things are drawn now, between physics steps (frames outnumber
// steps), and tells them: a finger let go this frame over a trigger area meets it before the
// release is handled. Does nothing when no contact system is installed.
void updateContactsNow(World& world);

}  // namespace physics

// Registers BoxTrigger2D, BoxTrigger3D and EventTrigger with the type registry; safe to call
// repeatedly.
void registerPhysicsTypes();

}  // namespace engine
