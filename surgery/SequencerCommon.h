// surgery/SequencerCommon.h — what the operations' sequencers do alike: find the level's one
// sequencer (the cached instance, else the first in the scene, else an empty one on a new object
// named "AllRef", so callers never get null), switch a tray button live together with the image
// that takes its pointer hits, and read a data-given equipment index safely.
// Dependencies: core/CheckedIndex, core/GameWorld, engine/core, engine/ui (Button, Image).
#pragma once

#include <vector>

#include "core/CheckedIndex.h"
#include "core/GameWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

template <typename T>
T& findOrMakeAllRef(engine::Ref<T>& cache) {
  if (T* live = cache.get()) return *live;
  engine::World& world = GameWorld::requireWorld();
  T* found = world.findObjectOfType<T>();
  if (!found) found = &world.createObject("AllRef").template addComponent<T>();
  cache.reset(found);
  return *found;
}

// Shows or hides an optional object; null is skipped.
void setShown(engine::SceneObject* o, bool on);

// A tray button and the image that takes its pointer hits, switched together; null is skipped.
// A slot that answers wrong picks (TraySlotSlip) keeps taking hits while dead.
void setButtonLive(engine::Button* b, bool on);

// The equipment at `index`, or null (with a warning naming `what`) when data gave a bad index.
engine::SceneObject* checkedEquipment(const std::vector<engine::Ref<engine::SceneObject>>& list, long long index,
                                      const char* what);
