// core/GameWorld.h — where the game is plugged into the engine: the one World the game runs in,
// its scene manager and resources, and the preferences store that holds the player's progress.
// The host (and a test) attaches them before the first frame; the managers' static Instance
// accessors, UserPrefs and the settings reach the engine only through here.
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
