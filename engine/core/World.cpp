#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <queue>
#include <utility>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {

namespace {
MethodInvoker& methodInvoker() {
  static MethodInvoker invoker;
  return invoker;
}
MethodFinder& methodFinder() {
  static MethodFinder finder;
  return finder;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Runs of one repeating call in one frame; past it (a stall) the call skips its backlog, so a
// short interval cannot keep the frame from ending.
constexpr int kMaxRunsPerFrame = 100;
constexpr double kTimeSlack = 1e-9;
}  // namespace

struct World::Scheduled {
  Component* owner;
  std::weak_ptr<LifeToken> token;
  std::string label;
  double first;     // due time of the first call
  double interval;  // repeating calls: due times are first + n * interval, never drifting
  bool repeat;
  std::function<void()> fn;  // empty: call the method named `label`
  uint64_t seq;
  uint64_t runs = 0;  // the n of the next due time
  int runsThisPass = 0;
  bool dead = false;
  double due() const { return repeat ? first + static_cast<double>(runs) * interval : first; }
};

struct World::RoutineEntry {
  RoutineId id;
  Routine::Handle top;
  Component* owner;
  std::weak_ptr<LifeToken> token;
  bool dead = false;
  bool running = false;
};

World::World() : persistentOwner_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_ = persistentOwner_.get();
  persistent_->persistent_ = true;
  listScenes();
  // A new world is a new game: no counter or instance of an earlier one carries over.
  resetStatics();
}

World::~World() {
  for (auto& r : routines_) destroyRoutine(*r);
  routines_.clear();
  // Tear down without callbacks: the game is over.
  scenes_.clear();
  sceneList_.clear();
  persistentOwner_.reset();
}

// --- scenes ---

Scene& World::createScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  Scene& s = *scenes_.back();
  listScenes();
  if (!active_) active_ = &s;
  return s;
}

void World::setActiveScene(Scene* s) {
  if (s && !s->persistent_) active_ = s;
}

void World::listScenes() {
  sceneList_.clear();
  for (auto& s : scenes_) sceneList_.push_back(s.get());
  if (persistent_) sceneList_.push_back(persistent_);
  noteStructureChange();
}

Scene* World::findScene(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void World::unloadScene(Scene* s) {
  if (!s || s->persistent_) return;
  while (!s->roots_.empty()) destroyNow(s->roots_.back().get());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [s](auto& p) { return p.get() == s; });
  if (it == scenes_.end()) return;
  auto owned = std::move(*it);
  scenes_.erase(it);
  listScenes();
  if (active_ == s) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// --- objects ---

SceneObject& World::createObject(std::string name, SceneObject* parent, Scene* scene) {
  return adopt(std::make_unique<SceneObject>(std::move(name)), parent, scene);
}

SceneObject& World::adopt(std::unique_ptr<SceneObject> obj, SceneObject* parent, Scene* scene) {
  SceneObject& ref = *obj;
  Scene* target = parent ? parent->scene_ : (scene ? scene : active_);
  if (!target) target = &createScene("Untitled");
  obj->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    target->roots_.push_back(std::move(obj));
  ref.setWorldRecursive(this, target);
  noteStructureChange();
  // Recompute the active state against the new parent; lifecycle starts for the active part.
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  if (ref.activeSelf_ && parentActive) treeActivating(ref);
  std::function<void(SceneObject&, bool)> activate = [&](SceneObject& o, bool up) {
    o.activeInHierarchy_ = o.activeSelf_ && up;
    noteStructureChange();
    if (o.activeInHierarchy_)
      for (size_t i = 0; i < o.components_.size(); ++i) activateComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) activate(*o.children_[i], o.activeInHierarchy_);
  };
  activate(ref, parentActive);
  return ref;
}

void World::adoptRoots(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
  std::function<void(SceneObject&, bool)> mark = [&](SceneObject& o, bool up) {
    o.activeInHierarchy_ = o.activeSelf_ && up;
    for (auto& ch : o.children_) mark(*ch, o.activeInHierarchy_);
  };
  std::vector<Ref<SceneObject>> added;
  for (auto& r : roots) {
    if (!r) continue;
    SceneObject& ref = *r;
    ref.parent_ = nullptr;
    scene.roots_.push_back(std::move(r));
    ref.setWorldRecursive(this, &scene);
    mark(ref, true);
    added.emplace_back(&ref);
  }
  noteStructureChange();
  for (auto& r : added)
    if (r && r->activeInHierarchy_) treeActivating(*r);
  // Then the lifecycle, in hierarchy order; an awake may hide what comes later.
  std::function<void(SceneObject&)> wake = [&](SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) activateComponent(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) wake(*o.children_[i]);
  };
  for (auto& r : added)
    if (r) wake(*r);
}

void World::destroy(SceneObject* obj, float delay) {
  if (!obj) return;
  pendingDestroy_.emplace_back(Ref<SceneObject>(obj), time_.time + std::max(0.0f, delay));
}

void World::destroy(Component* c) {
  if (c) pendingComponentDestroy_.emplace_back(c, c->lifeToken());
}

void World::keepAcrossLoads(SceneObject* obj) {
  if (!obj) return;
  SceneObject* r = obj->root();
  if (r->scene_ == persistent_) return;
  auto self = r->detachFromParent();
  if (!self) return;
  persistent_->roots_.push_back(std::move(self));
  r->setWorldRecursive(this, persistent_);
  noteStructureChange();
}

bool World::walkObjects(SceneObject& o, const std::function<bool(SceneObject&)>& visit, bool includeInactive) {
  if (!includeInactive && !o.activeInHierarchy_) return true;
  if (!visit(o)) return false;
  for (size_t i = 0; i < o.children_.size(); ++i)
    if (!walkObjects(*o.children_[i], visit, includeInactive)) return false;
  return true;
}

void World::forEachObject(const std::function<bool(SceneObject&)>& visit, bool includeInactive) const {
  for (Scene* s : scenes())
    for (size_t i = 0; i < s->roots_.size(); ++i)
      if (!walkObjects(*s->roots_[i], visit, includeInactive)) return;
}

SceneObject* World::find(std::string_view nameOrPath) const {
  if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* s : scenes())
      for (auto& r : s->roots_)
        if (r->name() == rootName)
          if (SceneObject* o = r->findChild(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy_) return o;
    return nullptr;
  }
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (o.name() == nameOrPath) found = &o;
    return !found;
  });
  return found;
}

SceneObject* World::findWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (o.tag() == tag) found = &o;
    return !found;
  });
  return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachObject([&](SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    return true;
  });
  return out;
}

// --- lifecycle ---

void World::treeActivating(SceneObject& top) {
  if (!hooks_.beforeActivate) return;
  try {
    hooks_.beforeActivate(top);
  } catch (const std::exception& e) {
    Log::error("Exception before activating '" + top.path() + "': " + e.what());
  }
}

void World::objectReparented(SceneObject& obj, SceneObject* oldParent) {
  if (!hooks_.reparented) return;
  try {
    hooks_.reparented(obj, oldParent);
  } catch (const std::exception& e) {
    Log::error("Exception after moving '" + obj.path() + "': " + e.what());
  }
}

void World::registerComponent(Component& c) {
  for (int l = 0; l < 3; ++l) {
    if (!(c.callbacks_ & (1 << l)) || c.slot_[l] >= 0) continue;
    c.slot_[l] = static_cast<int32_t>(lists_[l].size());
    lists_[l].push_back(&c);
  }
}

void World::unregisterComponent(Component& c) {
  for (int l = 0; l < 3; ++l) {
    int32_t s = c.slot_[l];
    if (s >= 0 && static_cast<size_t>(s) < lists_[l].size() && lists_[l][static_cast<size_t>(s)] == &c) {
      lists_[l][static_cast<size_t>(s)] = nullptr;
      listsDirty_ = true;
    }
    c.slot_[l] = -1;
  }
}

void World::activateComponent(Component& c) {
  if (c.destroying_ || !c.object_ || !c.object_->activeInHierarchy_) return;
  if (!c.awake_) {
    c.awake_ = true;
    runGuarded(&c, "awake", [&] { c.awake(); });
    // awake may have hidden the object or disabled the component
    if (!c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    runGuarded(&c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      std::shared_ptr<const StartOrigin> origin;
      if (runningStart_ || !creationLabel_.empty())
        origin = std::make_shared<const StartOrigin>(
            StartOrigin{runningStart_, creationLabel_, runningStart_ ? runningStart_->depth + 1 : 1});
      startQueue_.push_back(QueuedStart{&c, c.lifeToken(), std::move(origin)});
    }
  }
}

void World::deactivateComponent(Component& c, bool objectHidden) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    runGuarded(&c, "onDisable", [&] { c.onDisable(); });
  }
  if (objectHidden) stopRoutines(c);
}

// --- frame ---

int World::addSystem(FramePhase phase, std::function<void(World&)> fn) {
  systems_.push_back({nextSystemId_, phase, std::make_shared<std::function<void(World&)>>(std::move(fn))});
  return nextSystemId_++;
}

void World::removeSystem(int id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::runAtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

void World::runSystems(FramePhase phase) {
  // A snapshot: a system may add or remove systems. Its storage is kept from frame to frame (a
  // system that runs a frame itself gets a snapshot of its own).
  std::vector<std::shared_ptr<std::function<void(World&)>>> nested;
  auto& run = runningSystems_ == 0 ? phaseSystems_ : nested;
  run.clear();
  for (const System& s : systems_)
    if (s.phase == phase) run.push_back(s.fn);
  ++runningSystems_;
  for (size_t i = 0; i < run.size(); ++i) {
    std::shared_ptr<std::function<void(World&)>> fn = run[i];
    try {
      (*fn)(*this);
    } catch (const std::exception& e) {
      Log::error(std::string("Exception in engine system: ") + e.what());
    }
  }
  --runningSystems_;
}

namespace {
// The origin of the start being run, for what it makes; the outer one is back when it ends.
class RunningStart {
 public:
  RunningStart(std::shared_ptr<const World::StartOrigin>& slot, std::shared_ptr<const World::StartOrigin> now)
      : slot_(slot), outer_(std::exchange(slot, std::move(now))) {}
  ~RunningStart() { slot_ = std::move(outer_); }
  RunningStart(const RunningStart&) = delete;
  RunningStart& operator=(const RunningStart&) = delete;

 private:
  std::shared_ptr<const World::StartOrigin>& slot_;
  std::shared_ptr<const World::StartOrigin> outer_;
};
}  // namespace

void World::runStarts() {
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& entry : queue) {
      Component* c = entry.c;
      const std::shared_ptr<const StartOrigin>& origin = entry.origin;
      auto t = entry.token.lock();
      if (!t || !t->alive) continue;
      c->startQueued_ = false;
      if (c->started_ || c->destroying_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again by the next onEnable
      if (origin && origin->depth > kMaxStartDepth) {
        std::string chain;
        for (const StartOrigin* o = origin.get(); o && chain.size() < 200; o = o->parent.get())
          if (!o->label.empty()) chain += (chain.empty() ? "" : " <- ") + o->label;
        Log::error("start of " + c->typeName() + " on '" + c->object().path() +
                   "' refused: starts nested deeper than " + std::to_string(kMaxStartDepth) + " (" + chain + ")");
        continue;
      }
      // A top-level start counts too, so what its start makes is depth 1 even when unlabelled.
      static const auto top = std::make_shared<const StartOrigin>(StartOrigin{nullptr, "", 0});
      RunningStart running(runningStart_, origin ? origin : top);
      c->started_ = true;
      Component* starting = c;  // a lambda may not capture a structured binding before clang 16
      runGuarded(starting, "start", [&] { starting->start(); });
    }
  }
}

template <class Call>
void World::runList(int list, const char* label, Call call) {
  auto& v = lists_[list];
  size_t n = v.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    // enabledCalled_ is exactly "enabled on an active object", kept in the component for speed.
    if (!c || !c->started_ || !c->enabledCalled_) continue;
    try {
      call(c);
    } catch (const std::exception& e) {
      logHandlerError(c, label, e.what());
    } catch (...) {
      logHandlerError(c, label, "unknown exception");
    }
  }
}

void World::tick(float unscaledDt) {
  // 1. time
  float dt = std::clamp(unscaledDt, 0.0f, Time::kMaxFrame);
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  float scaled = dt * time_.timeScale;
  time_.deltaTime = scaled;
  time_.time += scaled;

  // 2-3. input, first-frame calls
  runSystems(FramePhase::Input);
  runStarts();

  // 4. physics steps
  physicsAccumulator_ += scaled;
  int steps = 0;
  while (physicsAccumulator_ >= Time::kFixedStep - 1e-7 && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= Time::kFixedStep;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = Time::kFixedStep;
    time_.fixedTime += Time::kFixedStep;
    runList(1, "fixedUpdate", [](Component* c) { c->fixedUpdate(); });
    runSystems(FramePhase::PhysicsStep);
    time_.inFixedStep = false;
    time_.deltaTime = scaled;
    runStarts();
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;  // drop a backlog after a stall

  // 5-6. pointer events, update
  runSystems(FramePhase::PointerEvents);
  runStarts();
  runList(0, "update", [](Component* c) { c->update(); });

  // 7. due scheduled calls and routines
  runScheduled();
  runRoutines(false);

  // 8-10. tweens, late update, render
  runSystems(FramePhase::Tweens);
  runList(2, "lateUpdate", [](Component* c) { c->lateUpdate(); });
  runSystems(FramePhase::Render);

  // 11. end of frame
  runRoutines(true);

  // 12. destruction, then scene switches
  runDestruction();
  auto actions = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& a : actions) {
    try {
      a();
    } catch (const std::exception& e) {
      Log::error(std::string("Exception at end of frame: ") + e.what());
    }
  }
  if (!actions.empty()) runDestruction();
  if (listsDirty_) compactLists();
  purgeDeadRoutines();
  input_.endFrame();
}

void World::compactLists() {
  for (int l = 0; l < 3; ++l) {
    auto& v = lists_[l];
    size_t w = 0;
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i]) {
        v[i]->slot_[l] = static_cast<int32_t>(w);
        v[w++] = v[i];
      }
    v.resize(w);
  }
  listsDirty_ = false;
}

// --- scheduled calls ---

void World::setMethodInvoker(MethodInvoker invoker) { methodInvoker() = std::move(invoker); }
void World::setMethodFinder(MethodFinder finder) { methodFinder() = std::move(finder); }

bool World::invokeMethod(Component& c, std::string_view method) {
  auto& inv = methodInvoker();
  if (!inv) {
    Log::error("no method registry: cannot call " + c.typeName() + "." + std::string(method));
    return false;
  }
  return inv(c, method);
}

bool World::schedule(Component& c, std::string label, double delay, double interval, bool repeat,
                     std::function<void()> fn) {
  if (repeat && !(interval > 0)) {
    char given[32];
    std::snprintf(given, sizeof given, "%g", interval);
    Log::error("repeating call '" + label + "' on " + c.typeName() + " needs an interval above 0, not " + given +
               "; nothing scheduled");
    return false;
  }
  // A misspelt method fails where it was asked for, not seconds later.
  if (!fn && methodFinder() && !methodFinder()(c, label)) {
    Log::error("cannot schedule '" + label + "': " + c.typeName() + " has no registered method '" + label +
               "' that takes no argument; nothing scheduled");
    return false;
  }
  Scheduled made{&c,       c.lifeToken(), std::move(label), time_.time + std::max(0.0, delay),
                 interval, repeat,        std::move(fn),    scheduleSeq_++};
  // An entry of a finished call is used again: a call that schedules the next one (a blink,
  // a beat) then allocates nothing.
  std::unique_ptr<Scheduled> s;
  if (spareScheduled_.empty()) {
    s = std::make_unique<Scheduled>(std::move(made));
  } else {
    s = std::move(spareScheduled_.back());
    spareScheduled_.pop_back();
    *s = std::move(made);
  }
  scheduled_.push_back(std::move(s));
  return true;
}

void World::cancelScheduled(const Component& c, std::string_view label) {
  for (auto& s : scheduled_)
    if (s->owner == &c && (label.empty() || s->label == label)) s->dead = true;
}

bool World::isScheduled(const Component& c, std::string_view label) const {
  for (auto& s : scheduled_) {
    if (s->dead || s->owner != &c || (!label.empty() && s->label != label)) continue;
    auto t = s->token.lock();
    if (t && t->alive) return true;
  }
  return false;
}

void World::runScheduled() {
  // Every call due by now runs in due-time order, a repeating one as often as its interval fits
  // (each run a step of game time further), up to kMaxRunsPerFrame. Calls scheduled during the
  // pass wait for the next frame.
  const double now = time_.time + kTimeSlack;
  // The queue's storage is kept from pass to pass; a pass inside a call gets its own. Entries are
  // erased only when the outermost pass ends, so every call's entry outlives the calls it makes.
  std::vector<DueCall> queue = std::move(dueCalls_);
  queue.clear();
  auto push = [&](DueCall c) {
    queue.push_back(c);
    std::push_heap(queue.begin(), queue.end(), std::greater<>());
  };
  for (auto& s : scheduled_) {
    if (s->dead || s->due() > now) continue;
    s->runsThisPass = 0;
    push({s->due(), s->seq, s.get()});
  }
  ++scheduledPasses_;
  while (!queue.empty()) {
    std::pop_heap(queue.begin(), queue.end(), std::greater<>());
    Scheduled* s = queue.back().s;
    queue.pop_back();
    if (s->dead) continue;  // cancelled by an earlier call in this pass
    auto t = s->token.lock();
    if (!t || !t->alive || s->owner->destroying_) {
      s->dead = true;
      continue;
    }
    ++s->runs;
    if (!s->repeat) s->dead = true;
    Component* c = s->owner;
    const std::string& label = s->label;
    const auto& fn = s->fn;
    runGuarded(c, label, [&] {
      if (fn)
        fn();
      else
        invokeMethod(*c, label);
    });
    if (s->dead || s->due() > now) continue;
    if (++s->runsThisPass < kMaxRunsPerFrame) {
      push({s->due(), s->seq, s});
      continue;
    }
    // Fell behind (a stall): the missed runs are dropped and the rhythm starts again from now.
    char behind[32];
    std::snprintf(behind, sizeof behind, "%.2f", time_.time - s->due());
    Log::warn("repeating call '" + label + "' on " + c->typeName() + " fell behind by " + behind +
              " s; the missed runs are skipped");
    s->first = time_.time;
    s->runs = 1;
  }
  --scheduledPasses_;
  dueCalls_ = std::move(queue);
  if (scheduledPasses_ > 0) return;
  for (auto& s : scheduled_) {
    if (!s->dead || spareScheduled_.size() >= kSpareScheduled) continue;
    s->fn = nullptr;  // what the call holds goes now, as before
    s->token.reset();
    spareScheduled_.push_back(std::move(s));
  }
  std::erase_if(scheduled_, [](auto& s) { return !s || s->dead; });
}

// --- routines ---

RoutineId World::startRoutine(Component& c, Routine r) {
  if (!r.valid()) return 0;
  auto e = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, r.release(), &c, c.lifeToken()});
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  RoutineId id = ref.id;
  // Runs now up to its first wait.
  ++routinePassDepth_;
  advanceRoutine(ref);
  --routinePassDepth_;
  return id;
}

void World::stopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->dead = true;
}

void World::stopRoutines(const Component& c) {
  for (auto& r : routines_)
    if (r->owner == &c) r->dead = true;
}

bool World::isRoutineRunning(RoutineId id) const {
  for (auto& r : routines_)
    if (r->id == id && !r->dead) return true;
  return false;
}

size_t World::routineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

static Routine::Handle deepest(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool World::routineDue(const Routine::promise_type& p) const {
  if (time_.frameCount <= p.suspendFrame) return false;  // every wait lasts at least one frame
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return time_.time + 1e-9 >= p.until;
    case WaitKind::RealSeconds: return time_.unscaledTime + 1e-9 >= p.until;
    case WaitKind::Until: return !p.predicate || p.predicate();
    case WaitKind::Async: return !p.operation || p.operation->ended();
    case WaitKind::EndOfFrame:
    case WaitKind::Child: return false;
  }
  return false;
}

void World::advanceRoutine(RoutineEntry& e) {
  Routine::Handle h = deepest(e.top);
  e.running = true;
  Component* owner = e.owner;
  bool ok = runGuarded(owner, "routine", [&] {
    h.resume();
    while (true) {
      auto& p = h.promise();
      if (p.error) {
        auto err = p.error;
        p.error = nullptr;
        std::rethrow_exception(err);
      }
      if (h.done()) {
        Routine::Handle parent = p.parent;
        if (!parent) return;  // the whole routine ended
        parent.promise().child = {};
        h.destroy();
        h = parent;
        h.promise().wait = WaitKind::None;
        h.resume();
        continue;
      }
      if (p.wait == WaitKind::Child) {
        h = p.child;
        h.resume();
        continue;
      }
      // Suspended on a wait: arm it.
      p.suspendFrame = time_.frameCount;
      if (p.wait == WaitKind::Seconds) p.until = time_.time + p.seconds;
      if (p.wait == WaitKind::RealSeconds) p.until = time_.unscaledTime + p.seconds;
      // A wait started at the end of a frame is due in the next frame's routine phase at the earliest.
      return;
    }
  });
  e.running = false;
  if (!ok || e.top.done()) e.dead = true;  // a fault ends the routine, like its end does
}

void World::purgeDeadRoutines() {
  if (routinePassDepth_ > 0) return;  // entries are in use further up the stack
  for (auto& r : routines_)
    if (r->dead && !r->running) destroyRoutine(*r);
  std::erase_if(routines_, [](auto& r) { return r->dead && !r->running; });
}

void World::destroyRoutine(RoutineEntry& e) {
  if (!e.top) return;
  std::vector<Routine::Handle> chain;
  for (Routine::Handle h = e.top; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
  e.top = {};
}

void World::runRoutines(bool endOfFrame) {
  ++routinePassDepth_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running || !e.top) continue;
    auto t = e.token.lock();
    if (!t || !t->alive) {
      e.dead = true;
      continue;
    }
    const auto& p = deepest(e.top).promise();
    bool due = endOfFrame ? p.wait == WaitKind::EndOfFrame : routineDue(p);
    if (due) advanceRoutine(e);
  }
  --routinePassDepth_;
  purgeDeadRoutines();
}

// --- destruction ---

void World::runDestruction() {
  // Components first, then objects whose time has come.
  auto comps = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  for (auto& [c, token] : comps) {
    auto t = token.lock();
    if (!t || !t->alive) continue;
    SceneObject* o = c->object_;
    finalizeComponent(*c);
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [c = c](auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
    noteStructureChange();
  }
  std::vector<std::pair<Ref<SceneObject>, double>> keep;
  auto pending = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& [ref, due] : pending) {
    if (!ref) continue;
    if (due > time_.time + 1e-9) {
      keep.emplace_back(ref, due);
      continue;
    }
    destroyNow(ref.get());
  }
  for (auto& k : keep) pendingDestroy_.push_back(k);
}

void World::finalizeComponent(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  noteStructureChange();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    runGuarded(&c, "onDisable", [&] { c.onDisable(); });
  }
  if (c.awake_) runGuarded(&c, "onDestroy", [&] { c.onDestroy(); });
  stopRoutines(c);
  cancelScheduled(c, {});
  unregisterComponent(c);
  c.life_->alive = false;
}

void World::finalizeObject(SceneObject& obj) {
  obj.destroying_ = true;
  noteStructureChange();
  for (size_t i = 0; i < obj.children_.size(); ++i) finalizeObject(*obj.children_[i]);
  for (size_t i = 0; i < obj.components_.size(); ++i) finalizeComponent(*obj.components_[i]);
  obj.life_->alive = false;
}

void World::destroyNow(SceneObject* obj) {
  if (!obj || obj->world_ != this) return;
  finalizeObject(*obj);
  // Routines of the subtree end before the objects they may point at go.
  purgeDeadRoutines();
  auto owned = obj->detachFromParent();
  owned.reset();
}

}  // namespace engine
