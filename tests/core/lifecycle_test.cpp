// Lifecycle order across activation, deactivation, adoption of detached trees and destruction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records the callbacks that World makes on components and compares their exact order. Each Tracer
// appends a line to the vector gTrace points at, which the fixture sets to its own trace for the
// length of a test. A test changes the object tree or ticks the world, then calls take() to read
// and empty the trace, so each comparison covers only what happened since the last one. Tests
// without a Tracer check references, lookups and transforms instead. While gTrace is null, nothing
// is recorded.
std::vector<std::string>* gTrace = nullptr;

// Writes one "id.callback" line for each callback it receives. The id is chosen by the test, so
// several tracers can share one trace and still be told apart.
struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i = "T") : id(std::move(i)) {}
  void note(const char* what) {
    // The fixture's world is destroyed after TearDown, so callbacks that arrive then find null
    // here and are dropped.
    if (gTrace) gTrace->push_back(id + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace = &trace;
    world.createScene("Main");
  }
  void TearDown() override { gTrace = nullptr; }
  // The exchange leaves an empty vector behind. Calling it without using the result discards the
  // events of the setup.
  std::vector<std::string> take() { return std::exchange(trace, {}); }
  // Declared before world, so it is destroyed after it and outlives the components that write to
  // it.
  std::vector<std::string> trace;
  World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedEnabledStartedThenUpdatedInFrameOrder) {
  auto& obj = world.createObject("A");
  obj.addComponent<Tracer>("A");
  // Both run inside addComponent when the object is active; start waits for the next tick.
  EXPECT_EQ(take(), (Lines{"A.awake", "A.onEnable"}));
  world.tick(0.02f);  // exactly one physics step
  EXPECT_EQ(take(), (Lines{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivation) {
  auto& obj = world.createObject("A");
  obj.setActive(false);
  auto& t = obj.addComponent<Tracer>("A");
  // Shorter than the 0.02 s physics step. The two ticks of this test add up to 0.01 s, which is
  // why no fixedUpdate is expected below.
  world.tick(0.005f);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(t.isAwake());
  obj.setActive(true);
  EXPECT_EQ(take(), (Lines{"A.awake", "A.onEnable"}));
  obj.setActive(false);
  obj.setActive(true);
  // Awake happens once in a component's life, while onEnable and onDisable follow each switch.
  // Start is still pending, as no tick has run since activation.
  EXPECT_EQ(take(), (Lines{"A.onDisable", "A.onEnable"}));
  world.tick(0.005f);
  EXPECT_EQ(take(), (Lines{"A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrUpdated) {
  auto& obj = world.createObject("A");
  obj.setActive(false);
  auto& t = obj.addComponent<Tracer>("A");
  t.setEnabled(false);
  obj.setActive(true);
  world.tick(0.005f);
  // Waking depends on the object being active, not on the component's own flag.
  EXPECT_EQ(take(), (Lines{"A.awake"}));
  t.setEnabled(true);
  world.tick(0.005f);
  // Enabling calls onEnable at once. Start was held back until the first tick in which the
  // component is enabled.
  EXPECT_EQ(take(), (Lines{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesTheSubtreeOnce) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  parent.addComponent<Tracer>("P");
  child.addComponent<Tracer>("C");
  // Drops the awake and onEnable lines of the setup.
  take();
  child.setActive(false);
  parent.setActive(false);  // the child is already hidden: no second onDisable
  EXPECT_EQ(take(), (Lines{"C.onDisable", "P.onDisable"}));
  parent.setActive(true);  // the child stays hidden by its own flag
  EXPECT_EQ(take(), (Lines{"P.onEnable"}));
  EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DetachedTreeStartsItsLifecycleWhenAdopted) {
  auto root = std::make_unique<SceneObject>("Root");
  root->addComponent<Tracer>("R");
  auto kid = std::make_unique<SceneObject>("Kid");
  kid->addComponent<Tracer>("K");
  auto hidden = std::make_unique<SceneObject>("Hidden");
  hidden->setActive(false);
  hidden->addComponent<Tracer>("H");
  root->adoptChild(std::move(kid));
  root->adoptChild(std::move(hidden));
  EXPECT_TRUE(take().empty());  // nothing runs outside a world
  world.adopt(std::move(root));
  // The parent's components wake before the child's. The hidden child stays out although its
  // parent is now in the world, because its own flag is off.
  EXPECT_EQ(take(), (Lines{"R.awake", "R.onEnable", "K.awake", "K.onEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  Ref<SceneObject> parentRef(&parent);
  // Refs are used because the plain references dangle once the objects are gone; after the second
  // tick only the Refs may be examined.
  Ref<Tracer> childTracer(&child.addComponent<Tracer>("C"));
  parent.addComponent<Tracer>("P");
  world.tick(0.01f);
  take();
  world.destroy(&parent);
  EXPECT_TRUE(parentRef);  // still there for the rest of the frame
  world.tick(0.01f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childTracer);
  EXPECT_TRUE(childTracer.expired());
  Lines t = take();
  // It still ran this frame, then went: children first, each disabled before destroyed.
  Lines tail(t.end() - 4, t.end());
  // Only the last four lines are compared, since the frame's ordinary updates come before them.
  EXPECT_EQ(tail, (Lines{"C.onDisable", "C.onDestroy", "P.onDisable", "P.onDestroy"}));
  EXPECT_EQ(world.find("P"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
  auto& obj = world.createObject("A");
  Ref<SceneObject> ref(&obj);
  world.destroy(&obj, 0.5f);
  world.setTimeScale(0);
  // Six seconds of unscaled time, far beyond the 0.5 s delay, but with a time scale of 0 none of
  // it counts.
  for (int i = 0; i < 60; ++i) world.tick(0.1f);
  EXPECT_TRUE(ref);
  world.setTimeScale(1);
  // Five steps of 0.1 s reach the delay and the sixth allows for rounding. The loop ends as soon
  // as the object is gone.
  for (int i = 0; i < 6 && ref; ++i) world.tick(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void update() override {
      // Adds a component to the object while the world is running updates, so World has to cope
      // with its component list growing during the pass. The flag keeps it to one addition.
      if (!done) object().addComponent<Tracer>("New");
      done = true;
    }
    bool done = false;
  };
  auto& obj = world.createObject("A");
  obj.addComponent<Spawner>();
  world.tick(0.01f);
  EXPECT_EQ(take(), (Lines{"New.awake", "New.onEnable"}));  // no late update before its start
  world.tick(0.01f);
  Lines t = take();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front(), "New.start");
}

TEST_F(LifecycleTest, ExceptionInOneHandlerIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
  };
  ScopedLogCapture log;
  auto& obj = world.createObject("Bad");
  obj.addComponent<Thrower>();
  // Created after the faulty object, so it would miss its update if the exception ended the pass.
  world.createObject("Good").addComponent<Tracer>("G");
  world.tick(0.01f);
  world.tick(0.01f);
  // Once for each tick: a component that throws is neither removed nor disabled. The message names
  // the object, the component type and the callback.
  EXPECT_EQ(log->count("Exception in Bad/Thrower.update: boom"), 2u);
  Lines t = take();
  EXPECT_EQ(std::count(t.begin(), t.end(), "G.update"), 2);
}

TEST_F(LifecycleTest, FindByNameTagTypeAndPath) {
  auto& a = world.createObject("Panel");
  auto& b = world.createObject("Button", &a);
  b.setTag("btnLevel");
  b.addComponent<Tracer>("B");
  auto& hidden = world.createObject("Hidden");
  hidden.addComponent<Tracer>("H");
  hidden.setActive(false);
  EXPECT_EQ(world.find("Button"), &b);
  EXPECT_EQ(world.find("Panel/Button"), &b);
  // Lookup by name passes over inactive objects. The type search below does the same unless its
  // argument is true.
  EXPECT_EQ(world.find("Hidden"), nullptr);
  EXPECT_EQ(world.findWithTag("btnLevel"), &b);
  EXPECT_EQ(world.findObjectsOfType<Tracer>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Tracer>(true).size(), 2u);
  EXPECT_EQ(b.path(), "Panel/Button");
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene) {
  // Remembered now, because activeScene() will return the new scene by the time the old one is
  // unloaded.
  Scene* first = world.activeScene();
  auto& keeper = world.createObject("Manager");
  keeper.addComponent<Tracer>("M");
  world.createObject("Temp").addComponent<Tracer>("T");
  world.keepAcrossLoads(&keeper);
  Scene& next = world.createScene("Next");
  world.setActiveScene(&next);
  take();
  world.unloadScene(first);
  // Only the temporary object goes; the kept one is not even disabled.
  EXPECT_EQ(take(), (Lines{"T.onDisable", "T.onDestroy"}));
  EXPECT_EQ(world.find("Manager"), &keeper);
  EXPECT_TRUE(keeper.scene()->isPersistent());
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionOnRequest) {
  auto& a = world.createObject("A");
  a.transform().position = {100, 50, 0};
  a.transform().scale = {2, 2, 1};
  auto& b = world.createObject("B");
  b.transform().position = {10, 10, 0};
  // With A at (100, 50) and scale 2, staying at (10, 10) in the world means a local position of
  // (-45, -20).
  b.setParent(&a, true);
  Vec3 p = b.worldPosition();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 10, 1e-4);
  // An object cannot be its own parent. The call leaves the existing parent in place.
  b.setParent(&b);  // refused, logged
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldSizeOfStretchedRects) {
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax;
  };
  const Case cases[] = {{"stretched both ways", {0, 0}, {1, 1}},
                        {"stretched across", {0, 0.5f}, {1, 0.5f}},
                        {"fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}}};
  auto rectObject = [&](const char* name, Vec2 size, SceneObject* parent = nullptr) -> SceneObject& {
    SceneObject& o = world.createObject(name, parent);
    o.transform().isRect = true;
    o.transform().sizeDelta = size;
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& from = rectObject("From", {800, 400});
    SceneObject& to = rectObject("To", {200, 100});
    to.transform().scale = {2, 2, 1};
    SceneObject& s = rectObject("S", {});
    s.setParent(&from);
    s.transform().anchorMin = c.anchorMin;
    s.transform().anchorMax = c.anchorMax;
    // A rect's size is the anchored share of its parent plus sizeDelta. To get 400 by 400 inside
    // 800 by 400, the fully stretched case needs (-400, 0) and the fixed one (400, 400).
    s.transform().sizeDelta = Vec2{400, 400} - (c.anchorMax - c.anchorMin) * Vec2{800, 400};
    SceneObject& child = rectObject("Child", {}, &s);  // stretched inside S
    child.transform().anchorMin = {0, 0};
    child.transform().anchorMax = {1, 1};
    Rect before = s.worldRect();
    ASSERT_FLOAT_EQ(before.w, 400);

    s.setParent(&to, true);
    Rect after = s.worldRect();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.w, 400, 1e-3);
    EXPECT_NEAR(after.h, 400, 1e-3);
    EXPECT_NEAR(child.worldRect().w, 400, 1e-3);

    s.setParent(&from);  // without keepWorld the local layout values stay
    // The local size in To was still 400, with To's scale of 2 offset by the scale of S.
    // Stretched, that was 200 from the anchors and 200 from sizeDelta, so back in From it is 800 +
    // 200 = 1000. The factor 600 is the difference between the parents' widths.
    EXPECT_NEAR(s.size().x, 400 + (c.anchorMax.x - c.anchorMin.x) * 600, 1e-3);
    world.destroy(&from);
    world.destroy(&to);
    // Destruction waits for the end of a frame, so a tick clears both parents, and S with its
    // child, before the next case reuses the names.
    world.tick(0.01f);
  }
}

// The hook a higher layer uses to prepare a tree (the UI lays out canvases) sees the top of the
// part that turns active, before any of its awakes, and nothing for trees that stay hidden.
TEST_F(LifecycleTest, BeforeActivateHookRunsAheadOfTheAwakesOfEveryTreeThatTurnsActive) {
  // The hook writes to the same trace as the tracers, which makes its place among the awakes
  // visible.
  world.hooks().beforeActivate = [&](SceneObject& top) { trace.push_back("hook " + top.name()); };
  auto tree = [](const char* name, bool active) {
    auto o = std::make_unique<SceneObject>(name);
    o->addComponent<Tracer>(std::string(name));
    o->adoptChild(std::make_unique<SceneObject>("Kid")).addComponent<Tracer>(std::string(name) + "Kid");
    o->setActive(active);
    return o;
  };
  SceneObject& adopted = world.adopt(tree("A", true));
  EXPECT_EQ(take(), (Lines{"hook A", "A.awake", "A.onEnable", "AKid.awake", "AKid.onEnable"}));

  SceneObject& hidden = world.adopt(tree("H", false));
  EXPECT_EQ(take(), Lines{});
  hidden.setActive(true);
  EXPECT_EQ(take(), (Lines{"hook H", "H.awake", "H.onEnable", "HKid.awake", "HKid.onEnable"}));

  adopted.setActive(false);
  SceneObject& moved = world.createObject("M", &adopted);
  // Drops the onDisable lines caused by hiding A.
  take();
  moved.setParent(nullptr);  // out of a hidden parent: it turns active
  // M carries no tracer, so the hook is the only line. It names M, the top of the part that turned
  // active.
  EXPECT_EQ(take(), (Lines{"hook M"}));

  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(tree("R1", true));
  roots.push_back(tree("R2", true));
  world.adoptRoots(std::move(roots), world.createScene("Loaded"));
  // With several roots adopted together, the hooks of all of them run before the first awake of
  // any.
  EXPECT_EQ(take(), (Lines{"hook R1", "hook R2", "R1.awake", "R1.onEnable", "R1Kid.awake", "R1Kid.onEnable", "R2.awake",
                           "R2.onEnable", "R2Kid.awake", "R2Kid.onEnable"}));

  world.hooks().beforeActivate = [](SceneObject&) { throw std::runtime_error("hook fault"); };
  ScopedLogCapture log;
  world.adopt(tree("F", true));
  EXPECT_TRUE(log->contains("hook fault"));
  EXPECT_EQ(take(), (Lines{"F.awake", "F.onEnable", "FKid.awake", "FKid.onEnable"}));  // the tree still wakes
}

}  // namespace
