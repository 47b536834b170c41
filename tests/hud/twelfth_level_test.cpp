// A twelfth operation added only in the level table (a fixture table: the shipped one with a copy
// of level 1 after level 11) reaches every place that counts levels: the selection's tile,
// finishing level 11, the kept rating and the all-done banner.
#include <fstream>
#include <nlohmann/json.hpp>

#include "ResultFixture.h"
#include "core/LevelTable.h"
#include "core/StarRating.h"
#include "menus/AllOperationsDone.h"

namespace {

constexpr const char* kComplete = "LevelComplete(Clone)/Panel/";
constexpr const char* kTile = "**/LevelSelectionMenu(Clone)/Pages/Page2/12";

class TwelfthLevelTest : public ResultTest {
 protected:
  TwelfthLevelTest() {
    std::ifstream in(h().resources().root() / "levels.json");
    auto table = nlohmann::json::parse(in);
    auto copy = table["levels"][0];
    copy["title"] = "Second Leg Cut";
    table["levels"].push_back(copy);
    prefsDir_.write("levels12.json", table.dump());
    LevelTable::useFile(prefsDir_.path() / "levels12.json");
  }
  ~TwelfthLevelTest() override { LevelTable::useFile({}); }

  void openSelection(int unlocked) {
    toMainMenu();
    UserPrefs::unlockLevelsArrays[0] = unlocked;
    ui().tap("Managers/MainMenu(Clone)/Play");
    h().frame();
  }
  bool allDoneShown() { return h().require("**/MainMenu(Clone)/AllDone", true).activeSelf(); }
};

TEST_F(TwelfthLevelTest, ATableEntryIsATileThatLevelElevenOpensWithItsStarsAndTheBannerWaitsForIt) {
  ASSERT_EQ(LevelTable::count(), 12);
  openSelection(11);
  ASSERT_TRUE(h().find(kTile));
  EXPECT_TRUE(h().require(std::string(kTile) + "/Lock", true).activeSelf());
  EXPECT_EQ(text(std::string(kTile) + "/Number"), "12");

  // Finishing level 11 opens the twelfth and offers to go on to it.
  toOperation();
  ASSERT_EQ(UserPrefs::currentLevel, 11);
  LevelManager::Instance().levelCompleted();
  h().frame();
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 12);
  EXPECT_TRUE(shown(std::string(kComplete) + "Continue")) << "level 11 is no longer the last";
  ui().tap(std::string(kComplete) + "Continue");
  h().frames(2);
  ASSERT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_EQ(UserPrefs::currentLevel, 12);
  EXPECT_FALSE(h().require(std::string(kTile) + "/Lock", true).activeSelf());
  EXPECT_EQ(text("**/Case/Title"), "Second Leg Cut");

  // The twelfth plays level 1's template, is the last level, keeps its stars and then shows the banner.
  toOperation(200);
  LevelManager::Instance().levelCompleted();
  h().seconds(3);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 13);
  EXPECT_FALSE(shown(std::string(kComplete) + "Continue"));
  EXPECT_EQ(stars::Best(1, 12), 3);
  EXPECT_EQ(UserPrefs::starsAgainstLevel[11], 3);
  EXPECT_EQ(reopenPrefs()->getInt("starsAgainstLevel11", 0), 3);
  ui().tap(std::string(kComplete) + "HomeOnly");
  h().frames(2);
  ASSERT_EQ(state(), GameState::MAINMENU);
  EXPECT_TRUE(allDoneShown());
}

TEST_F(TwelfthLevelTest, TheBannerWaitsForTheTwelfthAndLoadKeepsItsUnlock) {
  UserPrefs::unlockLevelsArrays[0] = 12;  // eleven done
  EXPECT_FALSE(AllOperationsDone::allDone());
  UserPrefs::unlockLevelsArrays[0] = 13;
  EXPECT_TRUE(AllOperationsDone::allDone());
  UserPrefs::Save();
  UserPrefs::unlockLevelsArrays[0] = 1;
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 13) << "the unlock bound is the table's";
}

}  // namespace
