#include "core/SaveandLoad.h"

#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/data/Preferences.h"
#include "engine/data/TypeRegistry.h"

void SaveandLoad::Load() {
  // Held in range like UserPrefs.Load does: sums on the balance must not overflow.
  if (auto* p = GameWorld::prefs())
    UserPrefs::totalCoins = UserPrefs::SaturatedCoins(p->getInt("totalCoins", UserPrefs::totalCoins), 0);
}

void SaveandLoad::registerType() {
  engine::registerComponent<SaveandLoad>("SaveandLoad", [](auto& b) {
    b.method("Save", &SaveandLoad::Save);
    b.method("Load", &SaveandLoad::Load);
  });
}
