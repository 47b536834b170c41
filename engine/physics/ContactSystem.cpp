#include "engine/physics/ContactSystem.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/physics/BoxTrigger3D.h"

namespace engine {

void ContactSystem::step() {
  pass2D_.step();
  pass3D_.step();
}

void ContactSystem::attach(World& world) {
  if (world_) return;
  world_ = &world;
  systemId_ = world.addSystem(FramePhase::PhysicsStep, [this](World&) { step(); });
}

void ContactSystem::onDestroy() {
  if (world_) world_->removeSystem(systemId_);
  world_ = nullptr;
}

namespace physics {

namespace {
// The last lookup; the ref reads empty once that system is gone, so a new world is looked up again.
struct Cache {
  const World* world = nullptr;
  Ref<ContactSystem> system;
};
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

ContactSystem* system(const World& world) {
  Cache& c = cache();
  if (c.world == &world)
    if (ContactSystem* s = c.system.get(); s && s->world() == &world) return s;
  ContactSystem* found = world.findObjectOfType<ContactSystem>(true);
  c.world = &world;
  c.system.reset(found);
  return found;
}

ContactSystem& install(World& world) {
  if (ContactSystem* s = system(world)) return *s;
  SceneObject& obj = world.createObject("ContactSystem", nullptr, &world.persistentScene());
  obj.hiddenFromTree = true;
  auto& s = obj.addComponent<ContactSystem>();
  s.attach(world);
  cache() = {&world, Ref<ContactSystem>(&s)};
  return s;
}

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
}

}  // namespace engine
