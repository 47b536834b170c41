// Scenes by name from the fixture's scenes/: build indexes, switching after the frame, held-back
// asynchronous loads, reloads, objects kept across loads, and invalid scenes that change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/Harness.h"
#include "tests/data/Probe.h"

using namespace engine;
using probe::Probe;
namespace et = engine::testing;

namespace {

// Sits on an object kept across loads, so its routine outlives the scene switch it is waiting for.
struct Waiter : Component {
  std::shared_ptr<AsyncOperation> op;
  bool resumed = false;
  // The routine reads op when it runs, so op must be set before startRoutine.
  Routine waitForLoad() {
    co_await WaitFor(op);
    resumed = true;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  // Probe is registered before the start scene loads because scene files name component types by
  // string, and an unknown name makes the whole scene invalid. A failed assert here also keeps the
  // test body from running.
  void SetUp() override {
    probe::registerProbe();
    ASSERT_TRUE(h.scenes().loadStartScene());
  }
  // The hook is static and the tests' lambdas capture locals by reference. Clearing it keeps a
  // later awake from calling into a test body that has already returned.
  void TearDown() override { Probe::onAwake = nullptr; }
  SceneManager& sm() { return h.scenes(); }
  // With createScene off the harness adds no scene of its own; SetUp loads the start scene
  // instead.
  et::Harness h{et::HarnessOptions{.resources = probe::fixtureRoot(), .createScene = false}};
};

TEST_F(SceneTest, ListGivesBuildIndexesAndTheStartScene) {
  EXPECT_EQ(sm().sceneCount(), 3);
  EXPECT_EQ(sm().activeSceneName(), "Boot");
  EXPECT_EQ(sm().activeSceneBuildIndex(), 0);
  EXPECT_EQ(SceneManager::of(h.world()), &sm());
  ASSERT_TRUE(sm().loadScene(1));
  h.frame();
  EXPECT_EQ(sm().activeSceneName(), "Menus");
  EXPECT_EQ(sm().activeSceneBuildIndex(), 1);
  // Indexes and names from outside are checked.
  for (int bad : {-1, 3, 1 << 30}) EXPECT_FALSE(sm().loadScene(bad));
  EXPECT_FALSE(sm().loadScene("Nowhere"));
  // An unknown name gives no operation at all, whereas a listed scene with a broken file gives one
  // that ends as failed.
  EXPECT_EQ(sm().loadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(h.logged("loadScene: unknown scene 'Nowhere'"));
  // This frame would carry out any switch the refused calls had left pending.
  h.frame();
  EXPECT_EQ(sm().activeSceneName(), "Menus");
}

TEST_F(SceneTest, SwitchHappensAfterTheFrameAndUnloadsTheOldScene) {
  // A Ref turns false once its object is destroyed, so it can be tested after the switch where a
  // raw pointer would dangle.
  Ref<SceneObject> oldRoot = h.find("BootRoot");
  ASSERT_TRUE(oldRoot);
  ASSERT_TRUE(sm().loadScene("Menus"));
  EXPECT_TRUE(oldRoot);  // the rest of this frame still runs on the old scene
  EXPECT_EQ(h.find("MenuRoot"), nullptr);
  h.frame();
  EXPECT_FALSE(oldRoot);
  EXPECT_NE(h.find("MenuRoot"), nullptr);
  EXPECT_EQ(h.world().findScene("Boot"), nullptr);
  // The scene's listed templates come in as further roots, named like the template's root.
  SceneObject* small = h.find("Small");
  ASSERT_NE(small, nullptr);
  // Roots made from templates belong to the loaded scene.
  EXPECT_EQ(small->scene(), h.world().activeScene());
  EXPECT_EQ(small->getComponent<Probe>()->label, "small");
}

TEST_F(SceneTest, AllRootsExistBeforeTheFirstAwake) {
  std::vector<std::string> seen;
  // Runs inside each Probe's awake. The first root's awake must already find the root listed after
  // it and have its own target resolved.
  Probe::onAwake = [&](Probe& p) {
    seen.push_back(p.label + (h.find("BootRoot") && h.find("Second") && p.target ? " saw all" : " too early"));
  };
  // The start scene woke during SetUp, before the hook was set, so only the reload's awakes are
  // recorded.
  ASSERT_TRUE(sm().reloadActiveScene());
  h.frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"boot saw all", "second saw all"}));
  // The reference must lead to the reloaded object, not to the one it pointed at before the
  // reload.
  EXPECT_EQ(h.find("BootRoot")->getComponent<Probe>()->target.get(), h.find("Second"));
}

TEST_F(SceneTest, InvalidSceneIsLoggedAndChangesNothing) {
  // One attempt reports all three problems, each with its position in the file: checking goes on
  // after the first.
  EXPECT_FALSE(sm().loadScene("Bad"));
  EXPECT_TRUE(h.logged("scenes/Bad.json: /roots/0/components/0/type: unknown component type 'Nope'"));
  EXPECT_TRUE(h.logged("scenes/Bad.json: /templates/0: dangling reference: no template 'Panels/Missing'"));
  EXPECT_TRUE(h.logged("scenes/Bad.json: /templates/1: unsafe resource path '../etc'"));
  auto op = sm().loadSceneAsync("Bad");
  ASSERT_NE(op, nullptr);
  h.frames(5);
  // A failed load never sets isDone, so code that polls the operation must look at failed as well.
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(op->failed);  // so a routine waiting on it goes on and can recover
  EXPECT_EQ(sm().activeSceneName(), "Boot");
  EXPECT_NE(h.find("BootRoot"), nullptr);
  // The second argument includes inactive objects, so a half-built leftover would be found too.
  EXPECT_EQ(h.find("X", true), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  auto& keeper = h.world().createObject("Keeper");
  h.world().keepAcrossLoads(&keeper);
  auto& waiter = keeper.addComponent<Waiter>();
  waiter.op = sm().loadSceneAsync("Menus");
  ASSERT_NE(waiter.op, nullptr);
  // Must be cleared before the first frame runs; otherwise the load could reach its switch while
  // the test is still counting frames.
  waiter.op->allowActivation = false;
  waiter.startRoutine(waiter.waitForLoad());
  h.frame();
  EXPECT_GT(waiter.op->progress, 0.0f);
  EXPECT_LT(waiter.op->progress, 0.9f);
  // More frames than the load needs, to show that progress stops at 0.9 and the old scene stays
  // active while activation is held back.
  h.frames(10);
  EXPECT_FLOAT_EQ(waiter.op->progress, 0.9f);
  EXPECT_FALSE(waiter.op->isDone);
  EXPECT_EQ(sm().activeSceneName(), "Boot");
  waiter.op->allowActivation = true;
  h.frame();  // switches at the end of this frame
  EXPECT_TRUE(waiter.op->isDone);
  EXPECT_FLOAT_EQ(waiter.op->progress, 1.0f);
  EXPECT_EQ(sm().activeSceneName(), "Menus");
  EXPECT_EQ(h.find("BootRoot"), nullptr);
  h.frame();  // the waiting routine resumes in the next frame's routine phase
  EXPECT_TRUE(waiter.resumed);
}

TEST_F(SceneTest, ReloadMakesFreshObjectsAndKeptObjectsLiveOn) {
  auto& kept = h.world().createObject("Music");
  h.world().keepAcrossLoads(&kept);
  // The reference kept is used after two switches, which is valid only because the object survives
  // them; this Ref checks that it did.
  Ref<SceneObject> keptRef = &kept;
  Ref<SceneObject> oldRoot = h.find("BootRoot");
  std::vector<std::string> loaded;
  int id = sm().addLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
  ASSERT_TRUE(sm().reloadActiveScene());
  h.frame();
  ASSERT_TRUE(sm().loadScene("Menus"));
  h.frame();
  // The listener captures a local by reference while the scene manager lives in the fixture, so it
  // is removed before the local goes away.
  sm().removeLoadedListener(id);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Menus"}));
  EXPECT_FALSE(oldRoot);
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(h.find("Music"), &kept);
  // Kept objects live in a persistent scene, apart from the one that gets unloaded.
  EXPECT_TRUE(kept.scene()->isPersistent());
}

TEST_F(SceneTest, LoadingListenersRunBetweenTheOldScenesGoingAndTheNewScenesFirstAwake) {
  std::vector<std::string> order;
  Ref<SceneObject> oldRoot = h.find("BootRoot");
  int forBoot = sm().addLoadingListener("Boot", [&](Scene& s) {
    order.push_back(std::string(oldRoot ? "old scene still there" : "old scene gone") + ", loading " + s.name());
  });
  int forAny = sm().addLoadingListener("", [&](Scene& s) { order.push_back("any " + s.name()); });
  Probe::onAwake = [&](Probe& p) { order.push_back("awake " + p.label); };
  ASSERT_TRUE(sm().reloadActiveScene());
  h.frame();
  EXPECT_EQ(order,
            (std::vector<std::string>{"old scene gone, loading Boot", "any Boot", "awake boot", "awake second"}));
  order.clear();
  // loadSceneNow switches within the call, so no frame is needed between these loads.
  ASSERT_TRUE(sm().loadSceneNow("Menus"));  // another scene: only the listener for any
  sm().removeLoadingListener(forAny);
  ASSERT_TRUE(sm().loadSceneNow("Boot"));
  sm().removeLoadingListener(forBoot);
  ASSERT_TRUE(sm().loadSceneNow("Boot"));
  // Menus reaches only the listener for any scene. The first Boot load comes after that one is
  // removed, so only the Boot listener speaks. The second has no listeners left and shows just the
  // two awakes.
  EXPECT_EQ(order, (std::vector<std::string>{"any Menus", "awake menu", "awake small", "old scene gone, loading Boot",
                                             "awake boot", "awake second", "awake boot", "awake second"}));
}

TEST(SceneListTest, BadListsAreReportedWithFileAndPosition) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("scrubin_scenes_" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/A.json") << R"({"roots": []})";
  std::ofstream(dir / "scenes/B.json") << R"({"roots": []})";
  // One list file with the names it should yield and the start of the one problem expected, or
  // null for none.
  struct Case {
    const char* list;
    std::vector<std::string> names;
    const char* problem;  // after "<root>/scenes/scenes.json: "
  };
  // A doubled name is dropped and the rest move up, so B in the second case gets index 1. A name
  // without a file keeps its place. A wrong type, a bad name or malformed JSON empties the whole
  // list.
  const Case cases[] = {
      {R"(["A", "B"])", {"A", "B"}, nullptr},
      {R"(["A", "A", "B"])", {"A", "B"}, "/1: scene 'A' is listed twice"},
      {R"(["A", "Gone", "B"])", {"A", "Gone", "B"}, "/1: no scene file"},  // indexes stay as written
      {R"(["A", 2, "B"])", {}, "/1: expected a scene name (string)"},
      {R"(["A", "../B"])", {}, "/1: bad scene name '../B'"},
      {R"({"A": 0})", {}, "/: expected a list of scene names"},
      {R"(["A",)", {}, "malformed JSON"},
  };
  Resources res(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir / "scenes/scenes.json") << c.list;
    std::vector<std::string> problems;
    SceneList list = SceneList::load(res, &problems);
    EXPECT_EQ(list.names, c.names);
    if (!c.problem) {
      EXPECT_TRUE(problems.empty());
      continue;
    }
    // Stops here on any other count, since the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u);
    // rfind from position 0 tests for a prefix, so the message may go on with further detail.
    EXPECT_EQ(problems[0].rfind(res.displayName("scenes/scenes") + ": " + c.problem, 0), 0u) << problems[0];
  }
  fs::remove_all(dir);
}

TEST(HarnessTest, FindsByPathAdvancesFixedFramesAndCapturesTheLog) {
  probe::registerProbe();
  et::Harness h(et::HarnessOptions{.resources = probe::fixtureRoot()});
  auto& canvas = h.world().createObject("Canvas");
  auto& panel = h.world().createObject("Panel", &canvas);
  SceneObject* popup = h.instantiate("Panels/Popup", &panel);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(h.find("Canvas/Panel/Popup(Clone)"), popup);
  EXPECT_EQ(h.find("Canvas/**/Button"), popup->findChild("Body/Button"));
  EXPECT_EQ(h.find("**/Popup(Clone)/Body"), popup->findChild("Body"));
  EXPECT_EQ(h.find("Canvas/**/Panel"), &panel);    // "**" also matches no level
  EXPECT_EQ(h.find("Canvas/**/Hidden"), nullptr);  // inactive
  EXPECT_NE(h.find("Canvas/**/Hidden", true), nullptr);
  EXPECT_EQ(h.find("Panel"), nullptr);  // paths start at a root
  EXPECT_EQ(h.find("Canvas//Panel"), nullptr);
  EXPECT_EQ(h.findAll("**/Body/*").size(), 0u);  // no wildcards other than "**"
  // require throws where find returns null.
  EXPECT_THROW(h.require("Canvas/Nope"), std::runtime_error);

  // One second is 60 frames, so each frame advances the clock by 1/60 s.
  h.seconds(1.0);
  EXPECT_EQ(h.world().time().frameCount, 60u);
  EXPECT_NEAR(h.world().time().time, 1.0, 1e-4);
  // A time scale of 0 stops the clock but not the frames: the count goes from 60 to 63 while time
  // stays at 1.0.
  h.world().setTimeScale(0);
  h.frames(3);
  EXPECT_NEAR(h.world().time().time, 1.0, 1e-4);
  EXPECT_EQ(h.world().time().frameCount, 63u);

  Log::info("Surgery End");
  EXPECT_TRUE(h.logged("Surgery End"));
  h.clearLog();
  EXPECT_FALSE(h.logged("Surgery End"));
}

}  // namespace
