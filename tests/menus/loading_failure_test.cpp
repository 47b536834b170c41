// Data that fails to load never leaves a dead screen: a level that cannot be loaded or played (no
// working loading screen, gameplay scene or level template) goes back to the level selection, a
// broken menu or popup to the screen before, each with a notice and the reason in the log; a lost
// sound file plays silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/sdl/ClipLoader.h"
#include "menus/FailureNotice.h"
#include "tests/menus/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

using nlohmann::json;

struct Breakage {
  const char* name;
  const char* file;               // under the resources root; nullptr leaves the copy whole
  const char* text;               // nullptr removes the file (unless `edit` is given)
  void (*edit)(json&) = nullptr;  // changes the file's JSON in place
};

// The shipped resources copied for one test, with one file broken; a base of the fixture so that
// it is made before the harness that reads it and goes after it.
struct BrokenResources {
  explicit BrokenResources(const Breakage& b) : root(dir.path() / "resources") {
    fs::copy(engine::testing::defaultResourceRoot(), root, fs::copy_options::recursive);
    if (!b.file) return;
    if (b.edit) {
      json j = json::parse(std::ifstream(root / b.file));
      b.edit(j);
      std::ofstream(root / b.file) << j.dump(1);
    } else if (b.text) {
      dir.write("resources/" + std::string(b.file), b.text);
    } else {
      fs::remove(root / b.file);
    }
  }
  TempDir dir;
  fs::path root;
};

// Every component of `type` in an object tree (or a scene's roots).
template <typename Fn>
void forEachComponent(json& obj, const std::string& type, Fn fn) {
  if (obj.contains("components"))
    for (auto& c : obj["components"])
      if (c["type"] == type) fn(c);
  for (auto key : {"children", "roots"})
    if (obj.contains(key))
      for (auto& child : obj[key]) forEachComponent(child, type, fn);
}

void dropComponent(json& obj, const std::string& type) {
  auto& c = obj["components"];
  for (auto it = c.begin(); it != c.end(); ++it)
    if ((*it)["type"] == type) {
      c.erase(it);
      return;
    }
}

class LoadingFailureTest : public ::testing::WithParamInterface<Breakage>, private BrokenResources, public MenuTest {
 protected:
  LoadingFailureTest() : BrokenResources(GetParam()), MenuTest(root) {}
};

TEST_P(LoadingFailureTest, TheLevelSelectionComesBackAndTheBackKeyWorks) {
  toLevelSelection();
  ui().tap("**/Case/Play");
  h().seconds(6);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_FALSE(UserPrefs::isloading);
  EXPECT_EQ(count("**/LevelSelectionMenu(Clone)"), 1);
  EXPECT_EQ(count("**/Loading(Clone)"), 0);
  EXPECT_EQ(count("**/Level1(Clone)"), 0);
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_TRUE(h().logged("the level is not loaded, back to the level selection"));
  // A notice says so over the level selection; its OK takes it away.
  ASSERT_TRUE(shown("FailureNotice(Clone)"));
  ui().tap("FailureNotice(Clone)/Panel/Close");
  h().frame();
  EXPECT_FALSE(shown("FailureNotice(Clone)"));
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
  // The way in still works when it is tried again.
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  ui().tap("**/Case/Play");
  h().seconds(6);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
}

// Operate on a fresh progress opens level 1.
constexpr const char* kLevel1 = "Levels/Level1.json";

INSTANTIATE_TEST_SUITE_P(
    Breakages, LoadingFailureTest,
    ::testing::Values(Breakage{"NoLoadingScreen", "MenusNew/Loading.json", nullptr},
                      Breakage{"LoadingScreenWithoutItsComponent", "MenusNew/Loading.json",
                               R"({"name": "Loading", "rect": {}, "components": [{"type": "Canvas"}]})"},
                      Breakage{"InvalidLoadingScreen", "MenusNew/Loading.json", R"({"name": "Loading", "rect": 5})"},
                      Breakage{"InvalidGameplayScene", "scenes/GamePlayScene.json", "{\"roots\": ["},
                      Breakage{"InvalidLevel", kLevel1, R"({"name": "Level1", "children": 3})"},
                      Breakage{"LevelWithoutItsHud", kLevel1, nullptr, [](json& j) { dropComponent(j, "HUDManager"); }},
                      Breakage{"LevelWithItsRootOff", kLevel1, nullptr, [](json& j) { j["active"] = false; }}),
    [](const auto& param) { return std::string(param.param.name); });

// A retry from inside a level whose scene has since broken: the menus scene comes back instead.
class RetryFailureTest : protected BrokenResources, public MenuTest {
 protected:
  RetryFailureTest() : BrokenResources(Breakage{"whole", nullptr, nullptr}), MenuTest(root) {}
};

TEST_F(RetryFailureTest, ARetryThatCannotLoadTheLevelGoesToTheLevelSelection) {
  toLevelSelection();
  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
  h().seconds(1);
  dir.write("resources/scenes/GamePlayScene.json", "{\"roots\": [");
  ASSERT_NE(h().instantiate(MenuManager::kLoadingScreen), nullptr);  // what a retry button does
  h().seconds(6);
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_FALSE(UserPrefs::isloading);
  EXPECT_EQ(count("**/Loading(Clone)"), 0);
  EXPECT_EQ(count("**/LevelSelectionMenu(Clone)"), 1);
  ASSERT_TRUE(shown("FailureNotice(Clone)"));
  back();  // the notice goes first
  EXPECT_FALSE(shown("FailureNotice(Clone)"));
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
}

// A menu that does not load, or would strand the player, is not shown: the main menu stays with
// a notice, and the way in works again once the notice is read.
class BrokenMenuTest : public ::testing::WithParamInterface<Breakage>, private BrokenResources, public MenuTest {
 protected:
  BrokenMenuTest() : BrokenResources(GetParam()), MenuTest(root) {}
};

TEST_P(BrokenMenuTest, TheMainMenuStaysWithANotice) {
  toMainMenu();
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frames(2);
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
  EXPECT_TRUE(h().logged("cannot be shown (the log above says why); back to the main menu"));
  ASSERT_TRUE(shown("FailureNotice(Clone)"));
  ui().tap("FailureNotice(Clone)/Panel/Close");
  h().frame();
  EXPECT_FALSE(shown("FailureNotice(Clone)"));
  EXPECT_FALSE(services().quitRequested());
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frames(2);
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_TRUE(shown("FailureNotice(Clone)"));
}

INSTANTIATE_TEST_SUITE_P(Breakages, BrokenMenuTest,
                         ::testing::Values(Breakage{"InvalidLevelSelection", "MenusNew/LevelSelectionMenu.json",
                                                    R"({"name": "LevelSelectionMenu", "rect": 1})"},
                                           Breakage{"LevelSelectionWithoutPages", "MenusNew/LevelSelectionMenu.json",
                                                    nullptr,
                                                    [](json& j) {
                                                      forEachComponent(j, "LevelSelectionMenuManager",
                                                                       [](json& c) { c["panels"] = json::array(); });
                                                    }},
                                           Breakage{"ALevelInTheRouter", "scenes/Plugins.json", nullptr,
                                                    [](json& j) {
                                                      forEachComponent(j, "MenuManager", [](json& c) {
                                                        c["MenusArray"][1] = "Levels/Level1";
                                                      });
                                                    }}),
                         [](const auto& param) { return std::string(param.param.name); });

class BrokenMainMenuTest : private BrokenResources, public MenuTest {
 protected:
  BrokenMainMenuTest()
      : BrokenResources(Breakage{"main", "MenusNew/MainMenu.json", R"({"name": "MainMenu", "rect": 1})"}),
        MenuTest(root) {}
};

// With no main menu there is nothing to go back to: the notice offers to quit, and so does the back key.
TEST_F(BrokenMainMenuTest, TheNoticeQuits) {
  toMainMenu();
  ASSERT_TRUE(shown("FailureNotice(Clone)"));
  EXPECT_TRUE(h().logged("the game cannot go on"));
  EXPECT_EQ(h().find("FailureNotice(Clone)/Panel/Close/Label")->getComponent<engine::Text>()->text, "Quit");
  back();
  EXPECT_TRUE(services().quitRequested());
}

class BrokenPauseTest : private BrokenResources, public MenuTest {
 protected:
  BrokenPauseTest()
      : BrokenResources(
            Breakage{"pause", "MenusNew/SubMenusNew/PauseMenu.json", R"({"name": "PauseMenu", "rect": 1})"}),
        MenuTest(root) {}
};

// A pause screen that cannot be shown would leave the level frozen under nothing.
TEST_F(BrokenPauseTest, PausingLeavesForTheLevelSelectionWithANotice) {
  toLevelSelection();
  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
  h().seconds(1);
  back();
  h().frames(3);
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_EQ(world().timeScale(), 1.0f);
  EXPECT_EQ(count("**/LevelSelectionMenu(Clone)"), 1);
  EXPECT_TRUE(shown("FailureNotice(Clone)"));
  EXPECT_TRUE(h().logged("the popup 'MenusNew/SubMenusNew/PauseMenu' cannot be shown"));
}

class MissingSoundTest : private BrokenResources, public MenuTest {
 protected:
  MissingSoundTest() : BrokenResources(Breakage{"sound", "audio/button_click.json", nullptr}), MenuTest(root) {
    engine::installClipChecks(h().resources(), engine::MissingClip::Warn);  // as the game runs
  }
};

// The managers' scene names the lost sound: it still loads and the menus come, with the sound silent.
TEST_F(MissingSoundTest, TheGameStartsAndTheSoundIsSilent) {
  launch();
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_TRUE(h().logged("no sound 'audio/button_click'"));
  EXPECT_TRUE(h().logged("it plays silent"));
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
}

}  // namespace
