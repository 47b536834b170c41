// engine/core/World.h — the loaded scenes, time, and the frame loop.
//
// One frame (tick), in this order:
//   1. time        unscaled frame time (clamped), scaled by the global time scale
//   2. input       Input systems (the host feeds pointers and keys)
//   3. first-frame start() of components enabled since the last frame
//   4. physics     fixed steps of 0.02 s scaled time: fixedUpdate(), then PhysicsStep systems
//                  (trigger contacts); start() again for components enabled during the steps
//   5. pointer     PointerEvents systems (the UI event system)
//   6. update      update()
//   7. deferred    due scheduled calls in due order (a repeating one as often as it fell due, at
//                  most 100 times), then due routines (seconds, next frame, until, async)
//   8. tweens      Tweens systems
//   9. late        lateUpdate()
//  10. render      Render systems
//  11. end         routines waiting for the end of the frame
//  12. cleanup     destruction takes effect, then end-of-frame actions (scene switches)
// A component never gets fixedUpdate/update before its start().
//
// Hooks let a higher layer see the tree change without core knowing it: the UI lays out a canvas
// the moment it appears (before any awake of its objects) and checks objects that change canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

enum class FramePhase { Input, PhysicsStep, PointerEvents, Tweens, Render };

// Calls a registered method by name; installed by the type registry (engine/data).
using MethodInvoker = std::function<bool(Component&, std::string_view method)>;
// Whether a component has a method of that name callable without an argument (the same registry).
using MethodFinder = std::function<bool(const Component&, std::string_view method)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Time
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }

  // Scenes. The persistent scene holds objects kept across scene loads and is never active.
  Scene& createScene(std::string name, int buildIndex = -1);
  Scene* activeScene() const { return active_; }
  void setActiveScene(Scene* s);
  Scene& persistentScene() { return *persistent_; }
  // Loaded scenes in load order, the persistent one last. The list changes as scenes load and
  // unload: copy it to unload scenes while walking it.
  const std::vector<Scene*>& scenes() const { return sceneList_; }
  Scene* findScene(std::string_view name) const;
  // Destroys every object of the scene now (onDisable/onDestroy run) and removes it.
  void unloadScene(Scene* s);

  // Objects. New objects go to `parent`, else the given scene, else the active scene.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Takes a detached tree (built by a loader): lifecycle starts for its active part.
  SceneObject& adopt(std::unique_ptr<SceneObject> obj, SceneObject* parent = nullptr, Scene* scene = nullptr);
  // Adopts detached trees as roots of `scene` together (a scene load): every object is in place
  // and active before the first awake of any of them runs.
  void adoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
  void destroy(SceneObject* obj, float delay = 0);
  void destroy(Component* c);
  void keepAcrossLoads(SceneObject* obj);

  // Finds search every loaded scene, persistent one included; by default active objects only.
  // A name with "/" is a path from a root.
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
          if (!found && (includeInactive || o.activeInHierarchy())) found = o.getComponent<T>();
          return found == nullptr;
        },
        true);
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObject(
        [&](SceneObject& o) {
          if (includeInactive || o.activeInHierarchy())
            for (auto* t : o.getComponents<T>()) out.push_back(t);
          return true;
        },
        true);
    return out;
  }
  // Depth-first over all objects in hierarchy order; the visitor returns false to stop.
  void forEachObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive = false) const;

  // Counts changes to the shape of the world: scenes, objects made, adopted, moved, reordered or
  // destroyed, components added, enabled or destroyed, active flags and tags. Each is counted
  // right after the change, before any callback it leads to runs. Caches built by walking the
  // world (the UI tree) compare it to know whether they must walk again; public fields (a
  // transform, a colour) are not counted, those caches compare them themselves.
  uint64_t structureVersion() const { return structureVersion_; }
  void noteStructureChange() { ++structureVersion_; }

  // Frame
  void tick(float unscaledDt);
  int addSystem(FramePhase phase, std::function<void(World&)> fn);
  void removeSystem(int id);
  // Runs once after this frame's destruction pass (scene switches).
  void runAtEndOfFrame(std::function<void()> fn);

  // Scheduled calls and routines (Component forwards here).
  static void setMethodInvoker(MethodInvoker invoker);
  // Without a finder, a method name is only looked up when its call falls due.
  static void setMethodFinder(MethodFinder finder);
  bool invokeMethod(Component& c, std::string_view method);
  // Due at time + delay; a repeating call then every `interval` on absolute due times, as many
  // runs per frame as have fallen due (a stall skips what lies beyond 100). With no `fn` the method
  // named `label` is called. Refused (logged, false) for an interval not above 0 when repeating,
  // or a method the finder does not know.
  bool schedule(Component& c, std::string label, double delay, double interval, bool repeat, std::function<void()> fn);
  void cancelScheduled(const Component& c, std::string_view label);
  bool isScheduled(const Component& c, std::string_view label) const;
  RoutineId startRoutine(Component& c, Routine r);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Component& c);
  bool isRoutineRunning(RoutineId id) const;
  size_t routineCount() const;

  // Hooks of a higher layer (the UI installs them), one of each per world; empty by default.
  struct Hooks {
    // A tree turns active (created, adopted, loaded or shown): runs before the awake/onEnable of
    // any of its components; `top` is the highest object of the part that turns active.
    std::function<void(SceneObject& top)> beforeActivate;
    // setParent moved `obj` from under `oldParent` (null: it was a root).
    std::function<void(SceneObject& obj, SceneObject* oldParent)> reparented;
  };
  Hooks& hooks() { return hooks_; }

  // Starts within starts. A start that creates objects has their starts run in the same frame, so
  // a copy whose start makes another copy of itself would never let the frame end. Each queued
  // start remembers what made it: the labelled creation (a template path) and the start it ran in.
  struct StartOrigin {
    std::shared_ptr<const StartOrigin> parent;  // the start during which it was made; null at top
    std::string label;                          // "" for objects made in code
    int depth = 1;
  };
  // Starts nested deeper than this are refused (logged, the component never starts).
  static constexpr int kMaxStartDepth = 64;
  // The origin of the start being run (depth 0 for a top-level object's); null outside starts.
  const StartOrigin* runningStart() const { return runningStart_.get(); }
  // Labels the objects adopted while it lives ("Levels/Level1"), for runningStart's chain.
  class CreationLabel {
   public:
    CreationLabel(World& w, std::string label) : w_(w), saved_(std::move(w.creationLabel_)) {
      w.creationLabel_ = std::move(label);
    }
    ~CreationLabel() { w_.creationLabel_ = std::move(saved_); }
    CreationLabel(const CreationLabel&) = delete;
    CreationLabel& operator=(const CreationLabel&) = delete;

   private:
    World& w_;
    std::string saved_;
  };

  // Lifecycle plumbing used by SceneObject and Component.
  void treeActivating(SceneObject& top);  // runs hooks().beforeActivate, guarded
  void objectReparented(SceneObject& obj, SceneObject* oldParent);
  void registerComponent(Component& c);
  void activateComponent(Component& c);  // awake (once), onEnable, queue start
  // onDisable; when its object was hidden also stops the component's routines.
  void deactivateComponent(Component& c, bool objectHidden);

 private:
  struct Scheduled;
  struct RoutineEntry;
  struct System {
    int id;
    FramePhase phase;
    std::shared_ptr<std::function<void(World&)>> fn;  // shared: a phase runs a snapshot
  };

  void runSystems(FramePhase phase);
  std::vector<std::shared_ptr<std::function<void(World&)>>> phaseSystems_;  // reused each phase
  int runningSystems_ = 0;
  void runStarts();
  template <class Call>
  void runList(int list, const char* label, Call call);
  void runScheduled();
  struct DueCall {
    double due;
    uint64_t seq;
    Scheduled* s;
    bool operator>(const DueCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  std::vector<DueCall> dueCalls_;  // runScheduled's queue, its storage reused
  int scheduledPasses_ = 0;
  static constexpr size_t kSpareScheduled = 32;
  std::vector<std::unique_ptr<Scheduled>> spareScheduled_;  // finished entries, made ready for reuse
  void runRoutines(bool endOfFrame);
  bool routineDue(const Routine::promise_type& p) const;
  void advanceRoutine(RoutineEntry& e);
  void destroyRoutine(RoutineEntry& e);
  void purgeDeadRoutines();
  void runDestruction();
  void destroyNow(SceneObject* obj);
  void finalizeObject(SceneObject& obj);
  void finalizeComponent(Component& c);
  void unregisterComponent(Component& c);
  void compactLists();

  Time time_;
  Random random_;
  Input input_;
  double physicsAccumulator_ = 0;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Scene*> sceneList_;  // scenes_ then the persistent scene, kept in step
  void listScenes();
  static bool walkObjects(SceneObject& o, const std::function<bool(SceneObject&)>& visit, bool includeInactive);
  std::unique_ptr<Scene> persistentOwner_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  std::vector<Component*> lists_[3];
  bool listsDirty_ = false;
  struct QueuedStart {
    Component* c;
    std::weak_ptr<LifeToken> token;
    std::shared_ptr<const StartOrigin> origin;
  };
  std::vector<QueuedStart> startQueue_;
  std::shared_ptr<const StartOrigin> runningStart_;
  std::string creationLabel_;
  std::vector<System> systems_;
  int nextSystemId_ = 1;
  std::vector<std::unique_ptr<Scheduled>> scheduled_;
  uint64_t scheduleSeq_ = 0;
  uint64_t structureVersion_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutineId_ = 1;
  int routinePassDepth_ = 0;                                         // >0 while routine entries are being stepped
  std::vector<std::pair<Ref<SceneObject>, double>> pendingDestroy_;  // with the game time due
  std::vector<std::pair<Component*, std::weak_ptr<LifeToken>>> pendingComponentDestroy_;
  std::vector<std::function<void()>> endOfFrame_;
  Hooks hooks_;
};

}  // namespace engine
