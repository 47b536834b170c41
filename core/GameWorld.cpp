/*
 * Keeps the attached world and preferences as borrowed pointers and answers the accessors from
 * them. Attaching also adds a loading listener for SCENE_EPISODE1 to the world's scene manager,
 * and that listener resets the level statics. The hooked manager and the listener's id are
 * remembered together, so a later attach or detach can take the hook off again.
 */
#include "core/GameWorld.h"

#include <stdexcept>
#include <string>

#include "core/Constants.h"
#include "engine/core/StaticReset.h"

#include "engine/core/World.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace {
engine::World* gWorld = nullptr;
engine::Preferences* gPrefs = nullptr;
// The level-reset hook installed on the attached world's scene manager.
engine::SceneManager* gHookedScenes = nullptr;
int gHookId = 0;

void unhook() {
  // Only a manager still serving the attached world is touched; a gone one took its hook along.
  if (gHookedScenes && gWorld && engine::SceneManager::of(*gWorld) == gHookedScenes)
    gHookedScenes->removeLoadingListener(gHookId);
  gHookedScenes = nullptr;
  gHookId = 0;
}
}  // namespace

void GameWorld::attach(engine::World& world, engine::Preferences* prefs) {
  // Must come before gWorld changes, because unhook asks the old world whether the hooked manager
  // is still its own; otherwise the old listener would stay behind.
  unhook();
  gWorld = &world;
  gPrefs = prefs;
  if (auto* scenes = engine::SceneManager::of(world)) {
    gHookedScenes = scenes;
    gHookId = scenes->addLoadingListener(std::string(Constants::SCENE_EPISODE1),
                                         [](engine::Scene&) { engine::resetStatics(kLevelStatics); });
  }
}

void GameWorld::detach() {
  unhook();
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
  // Made on the first call that finds no scene manager, then shared by later ones.
  static engine::Resources fallback;
  return fallback;
}

engine::Preferences* GameWorld::prefs() { return gPrefs; }
