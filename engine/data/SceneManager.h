// engine/data/SceneManager.h — scenes by name from "<resources>/scenes/": the ordered list in
// scenes/scenes.json (["Boot", "Menus", ...]) gives each scene its build index, the first is the
// start scene, and scenes/<Name>.json holds the scene's root objects ({"roots": [...]}), followed
// by copies of the templates it lists under "templates".
//
// One SceneManager per World. A load reads and validates the scene at once (an invalid scene is
// logged and nothing changes), then switches after the current frame: every non-persistent scene
// is unloaded with its objects' onDisable/onDestroy, the new scene becomes active, and its roots
// are adopted together (all of them exist before the first awake runs). Objects kept across loads
// (World::keepAcrossLoads) live on. An asynchronous load reads and builds over the next frames;
// its progress stops at 0.9 until allowActivation is set, then the switch happens at the end of
// that frame and the operation is done (routines co_await WaitFor(op)).
// Dependencies: engine/core (World, AsyncOperation), Resources, TemplateLoader.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Resources;
class World;

struct SceneList {
  std::vector<std::string> names;  // in build order
  int indexOf(std::string_view name) const;
  // Reads and checks scenes/scenes.json: a list of distinct names, each with its scene file.
  // Problems are logged and appended to `problems` when given.
  static SceneList load(const Resources& res, std::vector<std::string>* problems = nullptr);
};

class SceneManager {
 public:
  SceneManager(World& world, Resources& resources);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The manager of a world, or null.
  static SceneManager* of(const World& world);

  World& world() { return world_; }
  Resources& resources() { return resources_; }

  const SceneList& sceneList();  // read on first use
  void reloadSceneList();
  int sceneCount() { return static_cast<int>(sceneList().names.size()); }

  // Switch after the current frame; false (and logged) for an unknown or invalid scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  bool reloadActiveScene();
  // Null (and logged) for an unknown scene; an invalid one is logged, changes nothing and marks
  // its operation failed (waits on it end, isDone stays false).
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  // Switches immediately: only between frames (start-up, tests).
  bool loadSceneNow(std::string_view name);
  bool loadStartScene();

  std::string activeSceneName() const;
  int activeSceneBuildIndex() const;

  // Called after each switch with the newly active scene.
  int addLoadedListener(std::function<void(Scene&)> fn);
  void removeLoadedListener(int id);
  // Called at each switch to the scene named `scene` (to any scene when empty), once the old scenes
  // are unloaded and before the first awake of the new one: where state the scene must start from
  // is reset (sm.addLoadingListener("Level", [](Scene&) { engine::resetStatics("level"); })).
  int addLoadingListener(std::string scene, std::function<void(Scene&)> fn);
  void removeLoadingListener(int id);

 private:
  struct AsyncLoad;
  using Roots = std::vector<std::unique_ptr<SceneObject>>;

  bool resolve(std::string_view name, int* index);
  bool build(const std::string& name, const std::string* text, Roots& out);
  void switchTo(const std::string& name, int index, Roots roots);
  void stepAsync();

  World& world_;
  Resources& resources_;
  bool listLoaded_ = false;
  SceneList list_;
  int systemId_ = 0;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
  struct LoadingListener {
    int id;
    std::string scene;
    std::function<void(Scene&)> fn;
  };
  void notify(std::vector<std::pair<int, std::function<void(Scene&)>>> listeners, Scene& scene, const char* what);

  std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
  std::vector<LoadingListener> loadingListeners_;
  int nextListener_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by queued end-of-frame switches
};

}  // namespace engine
