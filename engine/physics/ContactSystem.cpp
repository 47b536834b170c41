/*
 * Ties the two contact passes to a world's physics step and registers the trigger components'
 * fields for data. Installing creates the component that owns both passes, attach() hooks step()
 * into the world, and onDestroy() unhooks it. updateContactsNow() runs the same step outside that
 * schedule.
 */
#include "engine/physics/ContactSystem.h"

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/EventTrigger.h"

namespace engine {

void ContactSystem::step() {
  // The 2D handlers run before 3D overlaps are worked out, so what they move or hide already
  // counts in the 3D pass.
  pass2D_.step();
  pass3D_.step();
}

void ContactSystem::attach(World& world) {
  // A repeated call does nothing, so the passes are not stepped twice per physics step.
  if (world_) return;
  world_ = &world;
  systemId_ = world.addSystem(FramePhase::PhysicsStep, [this](World&) { step(); });
}

void ContactSystem::onDestroy() {
  // The registered callback captures this, so it must not outlive the component.
  if (world_) world_->removeSystem(systemId_);
  world_ = nullptr;
}

namespace physics {

ContactSystem* system(const World& world) { return service::find<ContactSystem>(world); }
void updateContactsNow(World& world) {
  if (ContactSystem* s = system(world)) s->step();
}

ContactSystem& install(World& world) { return service::install<ContactSystem>(world, "ContactSystem"); }

}  // namespace physics

void registerPhysicsTypes() {
  registerComponent<TriggerArea>("TriggerArea", [](auto& b) { b.field("overrideSize", &TriggerArea::overrideSize); });
  registerComponent<BoxTrigger2D>("BoxTrigger2D", [](auto& b) {
    b.template base<TriggerArea>();
    b.field("size", &BoxTrigger2D::size);
    b.field("offset", &BoxTrigger2D::offset);
  });
  registerComponent<BoxTrigger3D>("BoxTrigger3D", [](auto& b) {
    b.template base<TriggerArea>();
    b.field("size", &BoxTrigger3D::size);
    b.field("center", &BoxTrigger3D::center);
  });
  registerComponent<EventTrigger>("EventTrigger", [](auto& b) {
    // The data keys differ from the member names: "onPointerDown" fills pointerDown.
    b.field("onPointerDown", &EventTrigger::pointerDown);
    b.field("onPointerUp", &EventTrigger::pointerUp);
    b.field("onPointerClick", &EventTrigger::pointerClick);
    b.field("onPointerEnter", &EventTrigger::pointerEnter);
    b.field("onPointerExit", &EventTrigger::pointerExit);
    b.field("onDrop", &EventTrigger::drop);
    b.field("onTriggerEnter", &EventTrigger::triggerEnter);
    b.field("onTriggerExit", &EventTrigger::triggerExit);
    b.field("contactTag", &EventTrigger::contactTag);
  });
}

}  // namespace engine
