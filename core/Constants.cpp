/*
 * Turns one-based level and episode numbers into reads of the reward, time and price tables, and
 * passes requests for level counts and configured links on to LevelTable and GameSettings. Each
 * table read subtracts one and lets clampedIndex settle a number outside the table. ResetToInitial
 * restores the mutable fields from the private constant copies.
 */
#include "core/Constants.h"

#include "core/CheckedIndex.h"
#include "core/GameSettings.h"
#include "core/LevelTable.h"

std::string_view toString(GAME_MODE m) {
  switch (m) {
    case GAME_MODE::NORMAL: return "NORMAL";
    case GAME_MODE::INVINCIBLE: return "INVINCIBLE";
    case GAME_MODE::FUN: return "FUN";
    case GAME_MODE::KIDS: return "KIDS";
    case GAME_MODE::FREE: return "FREE";
  }
  return {};
}

int Constants::LevelCompleteReward(int level) {
  // 1LL widens the subtraction, so even the lowest int cannot overflow. With the initial table,
  // level 1 reads entry 0 (300), and level 20 gives index 19, which clamps to 15 and reads 3000.
  return LEVELCOMPLETEREWARDS[clampedIndex(level - 1LL, LEVELCOMPLETEREWARDS.size(), "Constants.LEVELCOMPLETEREWARDS")];
}

float Constants::TimePerLevel(int episode, int level) {
  const size_t e = clampedIndex(episode - 1LL, timedEpisodes, "Constants.timePerLevel episode");
  const auto& levels = LevelTable::levels();
  // clampedIndex needs a size of at least 1, so an empty level table answers 0 seconds here.
  if (levels.empty()) return 0;
  return levels[clampedIndex(level - 1LL, levels.size(), "Constants.timePerLevel level")].seconds[e];
}

int Constants::levelsPerEpisode() { return LevelTable::count(); }
int Constants::totalLevels() { return LevelTable::count() + 1; }

int Constants::EpisodePrice(int episode) {
  return episodePriceArray[clampedIndex(episode - 1LL, episodePriceArray.size(), "Constants.episodePriceArray")];
}

// The pair is chosen on every call, by whether the company name contains the studio name.
std::string Constants::FACEBOOK_LINK() { return GameSettings::get().link("facebook"); }
std::string Constants::TWITTER_LINK() { return GameSettings::get().link("twitter"); }
std::string Constants::Privacy_LINK() { return GameSettings::get().link("privacy"); }
std::string Constants::GAME_NAME() { return GameSettings::get().productName; }

void Constants::ResetToInitial() {
  rewardedCashAmount = 400;
  POPUP_MESSAGE.clear();
  LEVELCOMPLETEREWARDS = kLevelCompleteRewards;
  timeSlabForStars = kTimeSlabForStars;
  GameMode = GAME_MODE::NORMAL;
  episodePriceArray = kEpisodePrices;
}
