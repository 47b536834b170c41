#include "core/SaveandLoad.h"

#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/data/Preferences.h"
#include "engine/data/TypeRegistry.h"

void SaveandLoad::Load() {
  if (auto* p = GameWorld::prefs()) UserPrefs::totalCoins = p->getInt("totalCoins", UserPrefs::totalCoins);
}

void SaveandLoad::registerType() {
  engine::registerComponent<SaveandLoad>("SaveandLoad", [](auto& b) {
    b.method("Save", &SaveandLoad::Save);
    b.method("Load", &SaveandLoad::Load);
  });
}
