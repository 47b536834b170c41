// core/GameWorld.h — where the game is plugged into the engine: the one World the game runs in,
// its scene manager and resources, and the preferences store that holds the player's progress.
// The host (and a test) attaches them before the first frame; the managers' static Instance
// accessors, UserPrefs and the settings reach the engine only through here.
//
// Class-wide state of one play of a level (instrument counters) registers its reset in the group
// kLevelStatics, beside the class's registerType:
//   engine::registerStaticReset("ItemToBePlaced", [] { ItemToBePlaced::count = 0; }, GameWorld::kLevelStatics);
// While attached, every load of the gameplay scene (a first play, a retry, a replay) runs those
// resets before the scene's first awake. Like every static reset they also run when a World is
// made. Saved progress (UserPrefs) and Constants are process-wide and never reset here.
#pragma once

namespace engine {
class World;
class SceneManager;
class Resources;
class Preferences;
}  // namespace engine

class GameWorld {
 public:
  GameWorld() = delete;

  static constexpr const char* kLevelStatics = "level";

  // `prefs` may be null: progress then lives in memory only. Attaching again replaces both.
  static void attach(engine::World& world, engine::Preferences* prefs);
  static void detach();

  static engine::World* world();
  // The attached world; throws when the game runs without one (the handler that asked fails).
  static engine::World& requireWorld();
  static engine::SceneManager* sceneManager();  // the world's, or null
  // The scene manager's resources, or a shared default over "resources" when there is none.
  static engine::Resources& resources();
  static engine::Preferences* prefs();
};
