// What the automation's print commands show: the state line with exactly its six keys, every
// progress field by name, and the design events since the last print.
#include "GameFixture.h"
#include "core/GameManager.h"
#include "game/ScriptPrints.h"
#include "services/GAManager.h"

#include <set>

namespace {

// Runs the print functions against the game fixture's world and static state.
class PrintsTest : public GameTest {};

// Parses the printed line back as JSON, so the test depends on keys and values but not on their
// order or spacing.
TEST_F(PrintsTest, StateIsOneLineWithExactlyItsKeys) {
  GameManager::Instance().ChangeState(GameState::GAMEPLAY);
  // The second change makes GAMEPLAY the previous state, so the current and previous keys can be
  // told apart.
  GameManager::Instance().ChangeState(GameState::LEVELCOMPLETE);
  GameManager::Instance().ChangeState(SoundState::APPLAUSESOUND);
  std::string line = printState(world());
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
  auto j = nlohmann::json::parse(line);
  std::set<std::string> keys;
  for (auto& [k, v] : j.items()) keys.insert(k);
  // Comparing whole sets catches an extra key as well as a missing one.
  EXPECT_EQ(keys,
            (std::set<std::string>{"gameState", "previousGameState", "soundState", "timeScale", "scene", "popup"}));
  EXPECT_EQ(j["gameState"], "LEVELCOMPLETE");
  EXPECT_EQ(j["previousGameState"], "GAMEPLAY");
  EXPECT_EQ(j["soundState"], "APPLAUSESOUND");
  EXPECT_TRUE(j["timeScale"].is_number());
  // The popup key is present even when its value is null.
  EXPECT_TRUE(j["popup"].is_null() || j["popup"].is_string());
}

// Checks one value exactly and the other fields by presence, so a field dropped from the output
// fails under its own name.
TEST_F(PrintsTest, PrefsNameEveryFieldWithArraysAndEnumsReadable) {
  UserPrefs::totalCoins = 1234;
  auto j = nlohmann::json::parse(printPrefs());
  EXPECT_EQ(j["totalCoins"], 1234);
  EXPECT_TRUE(j["unlockLevelsArrays"].is_array());
  EXPECT_EQ(j["unlockLevelsArrays"].size(), 3u);
  for (const char* key : {"coinsCollected", "currentLevel", "currentEpisode", "isSound", "isMusic", "modesUnlockArray",
                          "starsAgainstLevel", "isAppFirstLaunch", "levelName"})
    EXPECT_TRUE(j.contains(key)) << key;
}

TEST_F(PrintsTest, EventsAreThoseSinceTheLastPrint) {
  GAManager::Instance().LogDesignEvent("MainMenu:Play");
  GAManager::Instance().LogDesignEvent("MainMenu:Settings");
  EXPECT_EQ(printEvents(), "MainMenu:Play\nMainMenu:Settings\n");
  // Printing uses up the events, so a second print with nothing logged in between is empty.
  EXPECT_EQ(printEvents(), "");
}

}  // namespace
