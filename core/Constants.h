// core/Constants.h — the game's tuning tables and fixed values: coins per level, the time budget
// per level, episode prices, the rewarded-video coin amount, the current game mode, scene names,
// and the configured links. The tables are public fields that screens read directly; the checked
// readers below are the way to index them with a level or episode number (see CheckedIndex.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class GAME_MODE : int32_t {
  NORMAL = 0,
  INVINCIBLE = 1,
  FUN = 2,
  KIDS = 3,
  FREE = 4,
};
std::string_view toString(GAME_MODE m);

class Constants {
  // Initial values, kept for ResetToInitial. The time budgets and the level count are the level
  // table's (LevelTable.h).
  static constexpr std::array<int, 16> kLevelCompleteRewards = {300,  400,  500,  600,  700,  800,  900,  950,
                                                                1000, 1200, 1400, 1600, 1800, 2200, 2600, 3000};
  static constexpr std::array<float, 3> kTimeSlabForStars = {80, 60, 40};
  static constexpr std::array<int, 4> kEpisodePrices = {0, 5200, 3000, 0};

 public:
  Constants() = delete;

  // --- values the game reads and writes while it runs
  static inline int rewardedCashAmount = 400;
  static inline std::string POPUP_MESSAGE;
  // Coins for completing level n are entry n - 1 (entries past level 11 are never reached).
  static inline std::array<int, 16> LEVELCOMPLETEREWARDS = kLevelCompleteRewards;
  // The star bands in force: those of the level in play (LevelManager sets them from the table).
  static inline std::array<float, 3> timeSlabForStars = kTimeSlabForStars;
  static inline GAME_MODE GameMode = GAME_MODE::NORMAL;
  // Unlocking episode e costs entry e - 1.
  static inline std::array<int, 4> episodePriceArray = kEpisodePrices;

  // --- fixed values
  static constexpr int COINSTOSKIPLEVEL = 500;
  // The level table's count (LevelTable): the last level is this one.
  static int levelsPerEpisode();
  // One past the last level: the skip's next-level action moves on below it.
  static int totalLevels();
  // Episodes with a time budget in the level table (episode 1 is the one the game plays).
  static constexpr int timedEpisodes = 2;
  static constexpr int totalEpisodes = 1;
  static constexpr int outOfFuelPackageOneCoins = 150;
  static constexpr int outOfFuelPackageOneFuel = 20;
  static constexpr int outOfFuelPackageTwoCoins = 300;
  static constexpr int outOfFuelPackageTwoFuel = 50;
  static constexpr int outOfFuelPackageThreeCoins = 500;
  static constexpr int outOfFuelPackageThreeFuel = 90;
  static constexpr int SecondEpisode_Unlock_Coins = 5200;
  static constexpr int ThirdEpisode_Unlock_Coins = 3000;
  static constexpr std::string_view SCENE_EPISODE1 = "GamePlayScene";
  static constexpr std::string_view SCENE_MENU = "MenusScene";

  // --- checked table reads: a number outside the table is logged and reads the nearest entry
  static int LevelCompleteReward(int level);          // LEVELCOMPLETEREWARDS[level - 1]
  static float TimePerLevel(int episode, int level);  // the level table's seconds[episode - 1] of level
  static int EpisodePrice(int episode);               // episodePriceArray[episode - 1]

  // --- configured values (resources/settings.json). Each link getter decides on every call: when
  // the company name contains the studio name the first link of its pair is returned, otherwise
  // the second.
  static std::string FACEBOOK_LINK();
  static std::string TWITTER_LINK();
  static std::string Privacy_LINK();
  static std::string GAME_NAME();

  // Puts every run-time field back to its initial value (a fresh process; tests).
  static void ResetToInitial();
};
