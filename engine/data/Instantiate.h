// engine/data/Instantiate.h — deep copies of object trees through the type registry: every object
// with its name, tag, active flag and transform, every registered component with every registered
// field. References to objects and components inside the copied tree point into the copy;
// references outside it stay as they were. Components of unregistered classes cannot be copied:
// they are left out with a warning.
// Dependencies: engine/core, TypeRegistry.
#pragma once

#include <memory>

#include "engine/core/SceneObject.h"

namespace engine {

class World;

// A detached copy named like the original (the loader's prototypes become scene objects this way).
std::unique_ptr<SceneObject> cloneTree(const SceneObject& original);

// A copy named "<name>(Clone)" adopted into the world: under `parent`, else as a root of `scene`,
// else of the active scene. Its lifecycle starts as for any adopted tree.
SceneObject& instantiate(World& world, const SceneObject& original, SceneObject* parent = nullptr,
                         Scene* scene = nullptr);

}  // namespace engine
