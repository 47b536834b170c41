// A level that cannot be loaded: without a working loading screen or gameplay scene the game goes
// back to the level selection with the back key working, instead of staying in LOADING for good.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/menus/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

struct Breakage {
  const char* name;
  const char* file;  // under the resources root; nullptr leaves the copy whole
  const char* text;  // nullptr removes the file
};

// The shipped resources copied for one test, with one file broken; a base of the fixture so that
// it is made before the harness that reads it and goes after it.
struct BrokenResources {
  explicit BrokenResources(const Breakage& b) : root(dir.path() / "resources") {
    fs::copy(engine::testing::defaultResourceRoot(), root, fs::copy_options::recursive);
    if (!b.file) return;
    if (b.text) dir.write("resources/" + std::string(b.file), b.text);
    else fs::remove(root / b.file);
  }
  TempDir dir;
  fs::path root;
};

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
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_TRUE(h().logged("the level is not loaded, back to the level selection"));
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
  // The way in still works when it is tried again.
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  ui().tap("**/Case/Play");
  h().seconds(6);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
}

INSTANTIATE_TEST_SUITE_P(
    Breakages, LoadingFailureTest,
    ::testing::Values(Breakage{"NoLoadingScreen", "MenusNew/Loading.json", nullptr},
                      Breakage{"LoadingScreenWithoutItsComponent", "MenusNew/Loading.json",
                               R"({"name": "Loading", "rect": {}, "components": [{"type": "Canvas"}]})"},
                      Breakage{"InvalidLoadingScreen", "MenusNew/Loading.json", R"({"name": "Loading", "rect": 5})"},
                      Breakage{"InvalidGameplayScene", "scenes/GamePlayScene.json", "{\"roots\": ["}),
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
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
}

}  // namespace
