// Scenes by name. A scene is built detached and validated before anything in the running game
// changes; the switch itself (unload, new active scene, adopt all roots together) runs at the end
// of a frame, so the frame that asked for it finishes on the old scene.
#include "engine/data/SceneManager.h"

#include "engine/data/Instantiate.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateLoader.h"

namespace engine {

namespace {

// Carries no extension: readText gets ".json" as a separate argument, and messages spell the file
// through displayName.
constexpr const char* kListPath = "scenes/scenes";
// An asynchronous load reports this once its text is in memory, and kHeldProgress once its trees
// are built. The value 1 is written only after the switch has run.
constexpr float kReadProgress = 0.5f;
constexpr float kHeldProgress = 0.9f;

// Borrowed pointers, so an entry must not outlive its manager: the constructor adds it and the
// destructor takes it out. Being a function-local static, the map is built on first use.
std::unordered_map<const World*, SceneManager*>& managers() {
  static std::unordered_map<const World*, SceneManager*> m;
  return m;
}

}  // namespace

// --- the scene list ---

int SceneList::indexOf(std::string_view name) const {
  // The position in the list is the build index, so a hit on the third name returns 2.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

// An unreadable file, malformed JSON or a bad entry gives an empty list. A repeated name or a
// scene without a file is reported too, but the rest of the list is kept.
SceneList SceneList::load(const Resources& res, std::vector<std::string>* problems) {
  SceneList list;
  const std::string file = res.displayName(kListPath);
  auto report = [&](const std::string& p) {
    Log::error(p);
    if (problems) problems->push_back(p);
  };
  std::string err;
  auto text = res.readText(kListPath, ".json", &err);
  if (!text) {
    report(err);
    return list;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check catches.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded()) {
    report(file + ": malformed JSON");
    return list;
  }
  if (!doc.is_array()) {
    report(file + ": /: expected a list of scene names");
    return list;
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const std::string ptr = file + ": /" + std::to_string(i) + ": ";
    if (!doc[i].is_string()) {
      report(ptr + "expected a scene name (string)");
      return {};  // a gap would shift every later build index
    }
    std::string name = doc[i].get<std::string>();
    // The name is pasted into "scenes/" + name, so a slash would reach into a subfolder. The path
    // check also refuses "..", backslashes and colons.
    if (name.empty() || name.find('/') != std::string::npos || !isSafeResourcePath(name)) {
      report(ptr + "bad scene name '" + name + "'");
      return {};
    }
    // The first mention keeps its index and the repeat takes none: Boot, Menus, Boot, Level gives
    // Level index 2.
    if (list.indexOf(name) >= 0) {
      report(ptr + "scene '" + name + "' is listed twice");
      continue;
    }
    // Kept even without a file, so the build indexes stay as written; loading it fails.
    if (!res.exists("scenes/" + name)) report(ptr + "no scene file " + res.displayName("scenes/" + name));
    list.names.push_back(std::move(name));
  }
  return list;
}

// --- the manager ---

struct SceneManager::AsyncLoad {
  std::string name;
  int index = -1;
  // Shared with the caller, who sets allowActivation on it and watches progress, isDone and
  // failed.
  std::shared_ptr<AsyncOperation> op;
  // Bridges two frames: filled by the read step, consumed and cleared by the build step.
  std::string text;
  bool read = false;
  bool built = false;
  // Marks a load as spent. Together with built it tells the two endings apart: set while built is
  // false means the load failed, set while built is true means its switch has started.
  bool switching = false;
  // Owns the detached trees from the build step until switchTo takes them. A load dropped before
  // that destroys them with it.
  std::shared_ptr<Roots> roots = std::make_shared<Roots>();
};

SceneManager::SceneManager(World& world, Resources& resources) : world_(world), resources_(resources) {
  // A second manager for the same world replaces the first one's entry, which is why the
  // destructor compares pointers before erasing.
  managers()[&world_] = this;
  // After the frame's routines and scheduled calls: a load asked for this frame starts reading now.
  systemId_ = world_.addSystem(FramePhase::Render, [this](World&) { stepAsync(); });
}

SceneManager::~SceneManager() {
  world_.removeSystem(systemId_);
  auto& m = managers();
  if (auto it = m.find(&world_); it != m.end() && it->second == this) m.erase(it);
  // Switches queued for the end of a frame check this token before touching the manager.
  *alive_ = false;
}

SceneManager* SceneManager::of(const World& world) {
  auto& m = managers();
  auto it = m.find(&world);
  return it == m.end() ? nullptr : it->second;
}

// A failed read counts as loaded as well, so an empty list stays empty until reloadSceneList is
// called. The reference points at the member, which a reload overwrites in place.
const SceneList& SceneManager::sceneList() {
  if (!listLoaded_) {
    list_ = SceneList::load(resources_);
    listLoaded_ = true;
  }
  return list_;
}

void SceneManager::reloadSceneList() {
  listLoaded_ = false;
  sceneList();
}

// Writes *index only on success, so callers can hand in -1 and rely on it after a true result.
bool SceneManager::resolve(std::string_view name, int* index) {
  int i = sceneList().indexOf(name);
  if (i < 0) {
    Log::error("loadScene: unknown scene '" + std::string(name) + "' (not in " + resources_.displayName(kListPath) +
               ")");
    return false;
  }
  *index = i;
  return true;
}

// Null text means read the file here; the asynchronous path passes the text it read a frame
// earlier. On failure `out` is left as it was.
bool SceneManager::build(const std::string& name, const std::string* text, Roots& out) {
  const std::string path = "scenes/" + name;
  std::string own;
  if (!text) {
    std::string err;
    auto read = resources_.readText(path, ".json", &err);
    if (!read) {
      Log::error("loadScene '" + name + "': " + err);
      return false;
    }
    own = std::move(*read);
    // Points at a local string that lives until the function returns, so both ways of getting the
    // text share the code below.
    text = &own;
  }
  // One error list runs through the source, the scene and its templates, so a single entry from
  // any of them rejects the whole build.
  std::vector<std::string> errors, templates;
  LoadSource src = resources_.loadSource(path, errors);
  Roots roots = TemplateLoader::loadScene(*text, src, errors, &templates);
  // Copies of the listed templates follow the scene's own roots, in list order. The loop stops at
  // the first sign of an error, since the result would be thrown away anyway.
  for (const std::string& t : templates) {
    if (!errors.empty()) break;
    if (auto proto = resources_.loadTemplate(t, &errors)) roots.push_back(cloneTree(*proto->root));
  }
  if (!errors.empty()) {
    for (auto& e : errors) Log::error(e);
    Log::error("loadScene '" + name + "': the scene is invalid; nothing changed");
    return false;
  }
  out = std::move(roots);
  return true;
}

void SceneManager::switchTo(const std::string& name, int index, Roots roots) {
  // Every loaded scene goes, except the one holding objects kept across loads.
  const std::vector<Scene*> loaded = world_.scenes();  // a copy: unloading changes the list
  for (Scene* s : loaded)
    if (!s->isPersistent()) world_.unloadScene(s);
  // Created and made active before listeners and adoption, so code they run already sees the new
  // scene as the active one.
  Scene& scene = world_.createScene(name, index);
  world_.setActiveScene(&scene);
  // Matching listeners are picked before the first one runs, so one that is removed by an earlier
  // listener is still called in this switch. A listener for "Level" is left out when "Menus"
  // loads.
  std::vector<std::pair<int, std::function<void(Scene&)>>> loading;
  for (auto& l : loadingListeners_)
    if (l.scene.empty() || l.scene == name) loading.emplace_back(l.id, l.fn);
  notify(std::move(loading), scene, "loading");
  world_.adoptRoots(std::move(roots), scene);
  notify(listeners_, scene, "loaded");
}

// Over a copy: a listener may add or remove listeners.
void SceneManager::notify(std::vector<std::pair<int, std::function<void(Scene&)>>> listeners, Scene& scene,
                          const char* what) {
  for (auto& [id, fn] : listeners) {
    // Caught one by one, so a throwing listener stops neither the remaining ones nor the switch
    // around them.
    try {
      fn(scene);
    } catch (const std::exception& e) {
      Log::error("Exception in a scene " + std::string(what) + " listener: " + std::string(e.what()));
    } catch (...) {
      Log::error("Exception in a scene " + std::string(what) + " listener: unknown exception");
    }
  }
}

// True means the scene is valid and its switch is queued; the old scene is still active on return.
// Two successful calls in one frame queue two switches.
bool SceneManager::loadScene(std::string_view name) {
  int index = -1;
  if (!resolve(name, &index)) return false;
  // Held by shared pointer because the roots are unique_ptrs: capturing them directly would make
  // the closure move-only.
  auto roots = std::make_shared<Roots>();
  if (!build(std::string(name), nullptr, *roots)) return false;
  std::weak_ptr<bool> alive = alive_;
  // The name is captured as a string of its own, because the caller's view may be gone by the end
  // of the frame.
  world_.runAtEndOfFrame([this, alive, n = std::string(name), index, roots] {
    if (auto a = alive.lock(); a && *a) switchTo(n, index, std::move(*roots));
  });
  return true;
}

bool SceneManager::loadScene(int buildIndex) {
  const auto& names = sceneList().names;
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= names.size()) {
    Log::error("loadScene: no scene with build index " + std::to_string(buildIndex) + " (" +
               std::to_string(names.size()) + " listed)");
    return false;
  }
  // Goes through the name, which leads back to the same index because the list holds no
  // duplicates.
  return loadScene(std::string_view(names[static_cast<size_t>(buildIndex)]));
}

// Reads the scene file again, so edits on disk are picked up. An active scene that is missing from
// the list fails in resolve.
bool SceneManager::reloadActiveScene() {
  std::string name = activeSceneName();
  if (name.empty()) {
    Log::error("reloadActiveScene: no active scene");
    return false;
  }
  return loadScene(std::string_view(name));
}

// Only the name is checked here; the file is read by stepAsync. The manager holds the load itself,
// so it goes on even if the caller drops the operation.
std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
  int index = -1;
  if (!resolve(name, &index)) return nullptr;
  auto load = std::make_shared<AsyncLoad>();
  load->name = std::string(name);
  load->index = index;
  load->op = std::make_shared<AsyncOperation>();
  async_.push_back(load);
  return load->op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
  const auto& names = sceneList().names;
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= names.size()) {
    Log::error("loadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return loadSceneAsync(std::string_view(names[static_cast<size_t>(buildIndex)]));
}

// One step per frame: read the file, then build and validate it, then wait at 0.9 until the
// activation is allowed; the switch is checked at the very end of the frame, so an allow set
// anywhere in a frame (even by an end-of-frame routine) switches in that frame.
void SceneManager::stepAsync() {
  bool waiting = false;
  // Every pending load moves by one step per frame, side by side: progress 0.5 after the first
  // step, 0.9 after the second, with the earliest switch at the end of that second frame.
  for (auto& load : async_) {
    if (load->switching) continue;
    if (!load->read) {
      std::string err;
      auto text = resources_.readText("scenes/" + load->name, ".json", &err);
      if (!text) {
        Log::error("loadSceneAsync '" + load->name + "': " + err);
        load->switching = true;  // dropped below
        load->op->failed = true;
        continue;
      }
      load->text = std::move(*text);
      load->read = true;
      load->op->progress = kReadProgress;
    } else if (!load->built) {
      if (!build(load->name, &load->text, *load->roots)) {
        load->switching = true;
        load->op->failed = true;
        continue;
      }
      load->text.clear();
      load->built = true;
      load->op->progress = kHeldProgress;
    }
    if (load->built) waiting = true;
  }
  // Takes out the failed loads only, after the loop, because erasing inside it would invalidate
  // the iteration.
  std::erase_if(async_, [](auto& l) { return l->switching && !l->built; });
  if (!waiting) return;
  // Queued anew in each frame in which a load is waiting; one callback looks at all of them.
  std::weak_ptr<bool> alive = alive_;
  world_.runAtEndOfFrame([this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    // Copy: a loaded listener may start another load.
    auto loads = async_;
    for (auto& load : loads) {
      if (!load->built || load->switching || !load->op->allowActivation) continue;
      // Set before the switch runs listeners and awakes, so this load counts as spent whatever
      // they do.
      load->switching = true;
      switchTo(load->name, load->index, std::move(*load->roots));
      // Reported after switchTo returns, so whoever waits on the operation resumes with the loaded
      // listeners already called.
      load->op->progress = 1.0f;
      load->op->isDone = true;
    }
    // Works on the member list, not the copy, so loads started by a listener stay: their switching
    // flag is still false.
    std::erase_if(async_, [](auto& l) { return l->switching; });
  });
}

// The old scenes' objects are destroyed inside this call, so it must not be reached from code that
// belongs to one of them.
bool SceneManager::loadSceneNow(std::string_view name) {
  int index = -1;
  if (!resolve(name, &index)) return false;
  Roots roots;
  if (!build(std::string(name), nullptr, roots)) return false;
  switchTo(std::string(name), index, std::move(roots));
  return true;
}

bool SceneManager::loadStartScene() {
  const auto& names = sceneList().names;
  if (names.empty()) {
    Log::error("loadStartScene: " + resources_.displayName(kListPath) + " lists no scene");
    return false;
  }
  return loadSceneNow(std::string_view(names.front()));
}

std::string SceneManager::activeSceneName() const {
  Scene* s = world_.activeScene();
  return s ? s->name() : std::string();
}

int SceneManager::activeSceneBuildIndex() const {
  Scene* s = world_.activeScene();
  return s ? s->buildIndex() : -1;
}

// Both kinds of listener draw ids from one counter, so an id is unique across the two lists, and
// passing it to the wrong remove method does nothing.
int SceneManager::addLoadedListener(std::function<void(Scene&)> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void SceneManager::removeLoadedListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

int SceneManager::addLoadingListener(std::string scene, std::function<void(Scene&)> fn) {
  loadingListeners_.push_back({nextListener_, std::move(scene), std::move(fn)});
  return nextListener_++;
}

void SceneManager::removeLoadingListener(int id) {
  std::erase_if(loadingListeners_, [id](auto& l) { return l.id == id; });
}

}  // namespace engine
