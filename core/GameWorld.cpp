#include "core/GameWorld.h"

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace {
engine::World* gWorld = nullptr;
engine::Preferences* gPrefs = nullptr;
}  // namespace

void GameWorld::attach(engine::World& world, engine::Preferences* prefs) {
  gWorld = &world;
  gPrefs = prefs;
}

void GameWorld::detach() {
  gWorld = nullptr;
  gPrefs = nullptr;
}

engine::World* GameWorld::world() { return gWorld; }

engine::World& GameWorld::requireWorld() {
  if (!gWorld) throw std::runtime_error("the game is not attached to a world");
  return *gWorld;
}

engine::SceneManager* GameWorld::sceneManager() { return gWorld ? engine::SceneManager::of(*gWorld) : nullptr; }

engine::Resources& GameWorld::resources() {
  if (auto* sm = sceneManager()) return sm->resources();
  static engine::Resources fallback;
  return fallback;
}

engine::Preferences* GameWorld::prefs() { return gPrefs; }
