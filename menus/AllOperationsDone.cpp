/*
 * Decides once, in start(), whether the banner is visible; a later unlock does not update it.
 */
#include "menus/AllOperationsDone.h"

#include "core/Constants.h"
#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"

// With 10 levels per episode, 10 is not yet done and 11 is.
bool AllOperationsDone::allDone() { return UserPrefs::unlockLevelsArrays[0] > Constants::levelsPerEpisode(); }

void AllOperationsDone::start() {
  if (engine::SceneObject* b = banner.get()) b->setActive(allDone());
}

void AllOperationsDone::registerType() {
  engine::registerComponent<AllOperationsDone>("AllOperationsDone",
                                               [](auto& b) { b.field("banner", &AllOperationsDone::banner); });
}
