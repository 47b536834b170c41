// Lifecycle order across activation, deactivation, adoption of detached trees and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>* gTrace = nullptr;

struct Tracer : Component {
  std::string id;
  explicit Tracer(std::string i = "T") : id(std::move(i)) {}
  void note(const char* what) {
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
  std::vector<std::string> take() { return std::exchange(trace, {}); }
  std::vector<std::string> trace;
  World world;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, CreatedEnabledStartedThenUpdatedInFrameOrder) {
  auto& obj = world.createObject("A");
  obj.addComponent<Tracer>("A");
  EXPECT_EQ(take(), (Lines{"A.awake", "A.onEnable"}));
  world.tick(0.02f);  // exactly one physics step
  EXPECT_EQ(take(), (Lines{"A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForFirstActivation) {
  auto& obj = world.createObject("A");
  obj.setActive(false);
  auto& t = obj.addComponent<Tracer>("A");
  world.tick(0.005f);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(t.isAwake());
  obj.setActive(true);
  EXPECT_EQ(take(), (Lines{"A.awake", "A.onEnable"}));
  obj.setActive(false);
  obj.setActive(true);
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
  EXPECT_EQ(take(), (Lines{"A.awake"}));
  t.setEnabled(true);
  world.tick(0.005f);
  EXPECT_EQ(take(), (Lines{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(LifecycleTest, HidingAParentDisablesTheSubtreeOnce) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  parent.addComponent<Tracer>("P");
  child.addComponent<Tracer>("C");
  take();
  child.setActive(false);
  parent.setActive(false);  // the child is already hidden: no second onDisable
  EXPECT_EQ(take(), (Lines{"C.onDisable", "P.onDisable"}));
  parent.setActive(true);   // the child stays hidden by its own flag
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
  EXPECT_EQ(take(), (Lines{"R.awake", "R.onEnable", "K.awake", "K.onEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  auto& parent = world.createObject("P");
  auto& child = world.createObject("C", &parent);
  Ref<SceneObject> parentRef(&parent);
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
  EXPECT_EQ(tail, (Lines{"C.onDisable", "C.onDestroy", "P.onDisable", "P.onDestroy"}));
  EXPECT_EQ(world.find("P"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
  auto& obj = world.createObject("A");
  Ref<SceneObject> ref(&obj);
  world.destroy(&obj, 0.5f);
  world.setTimeScale(0);
  for (int i = 0; i < 60; ++i) world.tick(0.1f);
  EXPECT_TRUE(ref);
  world.setTimeScale(1);
  for (int i = 0; i < 6 && ref; ++i) world.tick(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    void update() override {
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
  world.createObject("Good").addComponent<Tracer>("G");
  world.tick(0.01f);
  world.tick(0.01f);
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
  EXPECT_EQ(world.find("Hidden"), nullptr);
  EXPECT_EQ(world.findWithTag("btnLevel"), &b);
  EXPECT_EQ(world.findObjectsOfType<Tracer>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<Tracer>(true).size(), 2u);
  EXPECT_EQ(b.path(), "Panel/Button");
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene) {
  Scene* first = world.activeScene();
  auto& keeper = world.createObject("Manager");
  keeper.addComponent<Tracer>("M");
  world.createObject("Temp").addComponent<Tracer>("T");
  world.keepAcrossLoads(&keeper);
  Scene& next = world.createScene("Next");
  world.setActiveScene(&next);
  take();
  world.unloadScene(first);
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
  b.setParent(&a, true);
  Vec3 p = b.worldPosition();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 10, 1e-4);
  b.setParent(&b);  // refused, logged
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
