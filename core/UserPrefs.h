// core/UserPrefs.h — the whole player state: coins, unlocked levels, episodes and modes, settings,
// the level being played and a few flags. Screens read and write the fields directly and call
// Save after each change that must persist. Save writes the 67 typed entries of the key table
// (core/UserPrefsKeys.h: key, member, range) to the preferences store (GameWorld::prefs) and
// flushes it; Load reads them back, each with the field's current value as the default, so a key
// another version did not write leaves its field alone. Arrays are stored one key per element:
// the array's key followed by the element's index ("unlockLevelsArrays0").
//
// The fields live in one Fields record so that a fresh process's values can be restored at once
// (ResetToInitial); each public static is a reference to its member, used like a plain field:
//   UserPrefs::totalCoins += 300;  UserPrefs::Save();
#pragma once

#include <array>
#include <string>

#include "core/LevelManager.h"

// Every field of UserPrefs with its initial value.
struct UserPrefsFields {
  // Progress and economy
  int totalCoins = 1000;
  int coinsCollected = 0;
  std::array<int, 3> unlockLevelsArrays = {1, 1, 1};  // highest open level per episode
  std::array<bool, 3> episodeUnlockArray = {true, false, false};
  bool isAllEpisdoesUnlock = false;
  std::array<bool, 4> modesUnlockArray = {true, false, false, false};
  std::array<int, 24> starsAgainstLevel = {};  // best rating per level and episode, see StarRating.h
  int lastStars = 0;                           // memory only: the rating the last completion earned
  int LEVELCOMPLETE_TotalCoins = 0;
  int LEVELCOMPLETE_TIMEBONUS = 0;
  int timeBonus = 0;  // memory only
  // Current play position (memory only)
  int currentEpisode = 1;
  int currentLevel = 1;
  LevelManager::Name levelName = LevelManager::Name::LegCutWound;
  bool isNewEpisodeUnlocked = false;
  int unlockedEpisodeNumber = 1;
  int adCounter = 0;
  bool isloading = false;
  // Settings and flags
  bool isSound = true;
  bool isMusic = true;
  bool isAudioDisabled = false;  // memory only
  int accelerometerFactor = 1;   // control scheme: 0 Tap to place, 1 Drag, 2 Steady hand (ControlScheme)
  int resolution = 1;            // 0 high, 1 medium, 2 low
  int currentCameraControl = 1;
  int selectedEpisode = 1;
  bool isTouch = true;
  bool isTilt = false;
  bool isTutorialShown = false;
  bool isRatesUS = false;
  bool RateUsNeverClicked = false;
  bool isAppFirstLaunch = true;
  std::string adLastTime;
  int levelBuyNewCar = 0;
  bool isVehicleRewarded = false;
  std::array<bool, 9> vehicleUnlockArray = {true, false, false, false, false, false, false, false, false};
  bool isAllVehiclesUnlock = false;
  bool isAmazonBuild = false;  // memory only
  int currentFontEpisode = 0;  // memory only
  bool dataSaved = false;
  bool isLeftHanded = false;  // side tray on the left edge
  bool isLargeText = false;   // larger case texts, dialogue lines and task messages

  bool operator==(const UserPrefsFields&) const = default;
};

class UserPrefs {
 public:
  using Fields = UserPrefsFields;

 private:
  static inline Fields fields_;

 public:
  UserPrefs() = delete;

  static inline int& totalCoins = fields_.totalCoins;
  static inline int& coinsCollected = fields_.coinsCollected;
  static inline std::array<int, 3>& unlockLevelsArrays = fields_.unlockLevelsArrays;
  static inline std::array<bool, 3>& episodeUnlockArray = fields_.episodeUnlockArray;
  static inline bool& isAllEpisdoesUnlock = fields_.isAllEpisdoesUnlock;
  static inline std::array<bool, 4>& modesUnlockArray = fields_.modesUnlockArray;
  static inline std::array<int, 24>& starsAgainstLevel = fields_.starsAgainstLevel;
  static inline int& LEVELCOMPLETE_TotalCoins = fields_.LEVELCOMPLETE_TotalCoins;
  static inline int& LEVELCOMPLETE_TIMEBONUS = fields_.LEVELCOMPLETE_TIMEBONUS;
  static inline int& timeBonus = fields_.timeBonus;
  static inline int& currentEpisode = fields_.currentEpisode;
  static inline int& currentLevel = fields_.currentLevel;
  static inline LevelManager::Name& levelName = fields_.levelName;
  static inline bool& isNewEpisodeUnlocked = fields_.isNewEpisodeUnlocked;
  static inline int& unlockedEpisodeNumber = fields_.unlockedEpisodeNumber;
  static inline int& adCounter = fields_.adCounter;
  static inline bool& isloading = fields_.isloading;
  static inline bool& isSound = fields_.isSound;
  static inline bool& isMusic = fields_.isMusic;
  static inline bool& isAudioDisabled = fields_.isAudioDisabled;
  static inline int& accelerometerFactor = fields_.accelerometerFactor;
  static inline int& resolution = fields_.resolution;
  static inline int& currentCameraControl = fields_.currentCameraControl;
  static inline int& selectedEpisode = fields_.selectedEpisode;
  static inline bool& isTouch = fields_.isTouch;
  static inline bool& isTilt = fields_.isTilt;
  static inline bool& isTutorialShown = fields_.isTutorialShown;
  static inline bool& isRatesUS = fields_.isRatesUS;
  static inline bool& RateUsNeverClicked = fields_.RateUsNeverClicked;
  static inline bool& isAppFirstLaunch = fields_.isAppFirstLaunch;
  static inline std::string& adLastTime = fields_.adLastTime;
  static inline int& levelBuyNewCar = fields_.levelBuyNewCar;
  static inline bool& isVehicleRewarded = fields_.isVehicleRewarded;
  static inline std::array<bool, 9>& vehicleUnlockArray = fields_.vehicleUnlockArray;
  static inline bool& isAllVehiclesUnlock = fields_.isAllVehiclesUnlock;
  static inline bool& isAmazonBuild = fields_.isAmazonBuild;
  static inline int& currentFontEpisode = fields_.currentFontEpisode;
  static inline bool& dataSaved = fields_.dataSaved;
  static inline bool& isLeftHanded = fields_.isLeftHanded;
  static inline bool& isLargeText = fields_.isLargeText;
  static inline int& lastStars = fields_.lastStars;

  // Highest coin balance the game keeps; coin sums stop there instead of wrapping.
  static constexpr int kMaxCoins = 1'000'000'000;
  // Highest value of an unlockLevelsArrays entry: one past the level table's last level, every
  // level done. Without a table (a missing levels file) nothing bounds it, so a save is not cut.
  static int maxUnlock();
  static constexpr int kNoLevelTableBound = 1'000'000;

  // Writes the key table's 67 entries, then flushes the store to its file.
  static void Save();
  // Reads the entries back; on a store that was never saved, writes the current values instead
  // (a store holding entries but no "dataSaved" is first copied aside). Numbers read are moved
  // into their row's range (unlocks 1 to 12, coins 0 to kMaxCoins, ...), each mend logged.
  static void Load();
  // `coins` + `delta`, held within 0 to kMaxCoins.
  static int SaturatedCoins(long long coins, long long delta);

  // Every field at the value a fresh process starts with (tests; nothing in the game calls it).
  static void ResetToInitial() { fields_ = Fields{}; }
  // Every field at once (tests).
  static void SetAll(const Fields& f) { fields_ = f; }
  static const Fields& all() { return fields_; }
};
