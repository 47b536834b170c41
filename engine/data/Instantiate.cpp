/*
 * Copies an object tree in two passes. copyStructure walks the original depth first, builds the
 * objects and components and notes each original with its copy in a CopyJob. cloneTree then copies
 * the component fields with that map, and instantiate renames the result and hands it to the
 * world.
 */
#include "engine/data/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {

struct CopyJob {
  RefRemap remap;
  std::vector<std::pair<Component*, const Component*>> components;  // copy, original
};

std::unique_ptr<SceneObject> copyStructure(const SceneObject& src, CopyJob& job, const TypeRegistry& reg) {
  auto dst = std::make_unique<SceneObject>(src.name());
  dst->setTag(src.tag());
  dst->hiddenFromTree = src.hiddenFromTree;
  dst->transform() = src.transform();
  if (!src.activeSelf()) dst->setActive(false);
  job.remap.objects[&src] = dst.get();
  for (auto& c : src.components()) {
    if (c->isDestroying() || c->isDestroyed()) continue;
    const TypeInfo* t = reg.typeOf(*c);
    if (!t || !t->create) {
      Log::warn("copy of '" + src.path() + "': component " + c->typeName() + " is not registered; left out");
      continue;
    }
    Component& copy = dst->addComponent(t->create(), t->callbackMask);
    if (!c->enabled()) copy.setEnabled(false);
    // Components skipped above get no entry, neither here nor in the field pass.
    job.remap.components[c.get()] = &copy;
    job.components.emplace_back(&copy, c.get());
  }
  for (auto& ch : src.children())
    if (!ch->isDestroying()) dst->adoptChild(copyStructure(*ch, job, reg));
  return dst;
}

}  // namespace

std::unique_ptr<SceneObject> cloneTree(const SceneObject& original) {
  const TypeRegistry& reg = TypeRegistry::instance();
  CopyJob job;
  auto root = copyStructure(original, job, reg);
  // Must wait for the whole walk: a field of the first component may refer to an object copied
  // last.
  for (auto& [copy, src] : job.components) reg.copyFields(*copy, *src, job.remap);
  return root;
}

SceneObject& instantiate(World& world, const SceneObject& original, SceneObject* parent, Scene* scene) {
  auto copy = cloneTree(original);
  copy->setName(original.name() + "(Clone)");
  return world.adopt(std::move(copy), parent, scene);
}

}  // namespace engine
