#include "core/UserPrefs.h"

#include <string>

#include "core/GameWorld.h"
#include "core/LevelTable.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace {

using engine::Preferences;

// The typed writes and reads of one entry; reads default to the field's current value.
void put(Preferences& p, const std::string& key, int v) { p.setInt(key, v); }
void put(Preferences& p, const std::string& key, bool v) { p.setBool(key, v); }
void put(Preferences& p, const std::string& key, const std::string& v) { p.setString(key, v); }
void get(const Preferences& p, const std::string& key, int& v) { v = p.getInt(key, v); }
void get(const Preferences& p, const std::string& key, bool& v) { v = p.getBool(key, v); }
void get(const Preferences& p, const std::string& key, std::string& v) { v = p.getString(key, v); }

// Arrays: one entry per element, keyed by the array's key and the element's index.
template <class T, size_t N>
void putArray(Preferences& p, const std::string& key, const std::array<T, N>& a) {
  for (size_t i = 0; i < N; ++i) put(p, key + std::to_string(i), a[i]);
}
template <class T, size_t N>
void getArray(const Preferences& p, const std::string& key, std::array<T, N>& a) {
  for (size_t i = 0; i < N; ++i) {
    T v = a[i];
    get(p, key + std::to_string(i), v);
    a[i] = v;
  }
}

// A loaded number outside [lo, hi] goes to the nearest end, with a warning naming the key.
void mend(int& v, int lo, int hi, const std::string& key) {
  if (v >= lo && v <= hi) return;
  int was = v;
  v = v < lo ? lo : hi;
  engine::Log::warn("UserPrefs.Load: saved " + key + " " + std::to_string(was) + " is outside " + std::to_string(lo) +
                    " to " + std::to_string(hi) + "; using " + std::to_string(v));
}

// What the game reads from the loaded numbers: screens index tables with them and add to them.
void mendLoaded(UserPrefsFields& f) {
  for (size_t e = 0; e < f.unlockLevelsArrays.size(); ++e)
    mend(f.unlockLevelsArrays[e], 1, UserPrefs::maxUnlock(), "unlockLevelsArrays" + std::to_string(e));
  mend(f.selectedEpisode, 1, static_cast<int>(f.unlockLevelsArrays.size()), "selectedEpisode");
  mend(f.totalCoins, 0, UserPrefs::kMaxCoins, "totalCoins");
  mend(f.coinsCollected, 0, UserPrefs::kMaxCoins, "coinsCollected");
  mend(f.LEVELCOMPLETE_TotalCoins, 0, UserPrefs::kMaxCoins, "LEVELCOMPLETETotalCoins");
  mend(f.LEVELCOMPLETE_TIMEBONUS, 0, UserPrefs::kMaxCoins, "LEVELCOMPLETETIMEBONUS");
  mend(f.accelerometerFactor, 0, 2, "accelerometerFactor");
  mend(f.resolution, 0, 2, "resolution");
  for (size_t i = 0; i < f.starsAgainstLevel.size(); ++i)
    mend(f.starsAgainstLevel[i], 0, 3, "starsAgainstLevel" + std::to_string(i));
}

}  // namespace

int UserPrefs::maxUnlock() {
  const int levels = LevelTable::count();
  return levels > 0 ? levels + 1 : kNoLevelTableBound;
}

int UserPrefs::SaturatedCoins(long long coins, long long delta) {
  long long sum = coins + delta;  // both come from int, so the sum cannot overflow
  return static_cast<int>(sum < 0 ? 0 : sum > kMaxCoins ? kMaxCoins : sum);
}

void UserPrefs::Save() {
  Preferences* store = GameWorld::prefs();
  if (!store) {
    engine::Log::warn("UserPrefs.Save: no preferences store attached; progress stays in memory");
    return;
  }
  Preferences& p = *store;
  put(p, "isTutorialShown", isTutorialShown);
  put(p, "isAppFirstLaunch", isAppFirstLaunch);
  put(p, "accelerometerFactor", accelerometerFactor);
  put(p, "resolution", resolution);
  dataSaved = true;
  put(p, "dataSaved", true);
  put(p, "levelBuyNewCar", levelBuyNewCar);
  put(p, "adLastTime", adLastTime);
  put(p, "isVehicleRewarded", isVehicleRewarded);
  putArray(p, "starsAgainstLevel", starsAgainstLevel);
  putArray(p, "episodeUnlockArray", episodeUnlockArray);
  putArray(p, "modesUnlockArray", modesUnlockArray);
  putArray(p, "vehicleUnlockArray", vehicleUnlockArray);
  putArray(p, "unlockLevelsArrays", unlockLevelsArrays);
  put(p, "isAllVehiclesUnlock", isAllVehiclesUnlock);
  put(p, "isAllEpisdoesUnlock", isAllEpisdoesUnlock);
  put(p, "isMusic", isMusic);
  put(p, "isSound", isSound || isAudioDisabled);  // the player's setting, not a screen's silence
  put(p, "totalCoins", totalCoins);
  put(p, "currentCameraControl", currentCameraControl);
  put(p, "selectedEpisode", selectedEpisode);
  put(p, "isRatesUS", isRatesUS);
  put(p, "coinsCollected", coinsCollected);
  put(p, "isTouch", isTouch);
  put(p, "isTilt", isTilt);
  put(p, "RateUsNeverClicked", RateUsNeverClicked);
  put(p, "LEVELCOMPLETETIMEBONUS", LEVELCOMPLETE_TIMEBONUS);
  put(p, "LEVELCOMPLETETotalCoins", LEVELCOMPLETE_TotalCoins);
  put(p, "isLeftHanded", isLeftHanded);
  put(p, "isLargeText", isLargeText);
  p.flush();  // a failed write is logged by the store; the fields stay as they are
}

void UserPrefs::Load() {
  Preferences* store = GameWorld::prefs();
  dataSaved = store && store->getBool("dataSaved", false);
  if (!dataSaved) {
    // Entries without "dataSaved" were not written by this game's save: keep the file before the
    // current values are saved over it.
    if (store && !store->empty()) store->keepFileAside("entries but no \"dataSaved\"; starting from the defaults");
    Save();  // nothing was ever saved: the current values become the save
    return;
  }
  const Preferences& p = *store;
  get(p, "levelBuyNewCar", levelBuyNewCar);
  get(p, "isTutorialShown", isTutorialShown);
  get(p, "isVehicleRewarded", isVehicleRewarded);
  get(p, "isAppFirstLaunch", isAppFirstLaunch);
  get(p, "accelerometerFactor", accelerometerFactor);
  get(p, "resolution", resolution);
  getArray(p, "starsAgainstLevel", starsAgainstLevel);
  getArray(p, "vehicleUnlockArray", vehicleUnlockArray);
  getArray(p, "episodeUnlockArray", episodeUnlockArray);
  getArray(p, "modesUnlockArray", modesUnlockArray);
  getArray(p, "unlockLevelsArrays", unlockLevelsArrays);
  get(p, "isSound", isSound);
  get(p, "isMusic", isMusic);
  get(p, "totalCoins", totalCoins);
  get(p, "isAllVehiclesUnlock", isAllVehiclesUnlock);
  get(p, "isAllEpisdoesUnlock", isAllEpisdoesUnlock);
  get(p, "currentCameraControl", currentCameraControl);
  get(p, "selectedEpisode", selectedEpisode);
  get(p, "isRatesUS", isRatesUS);
  get(p, "coinsCollected", coinsCollected);
  get(p, "isTilt", isTilt);
  get(p, "isTouch", isTouch);
  get(p, "RateUsNeverClicked", RateUsNeverClicked);
  get(p, "LEVELCOMPLETETIMEBONUS", LEVELCOMPLETE_TIMEBONUS);
  get(p, "LEVELCOMPLETETotalCoins", LEVELCOMPLETE_TotalCoins);
  get(p, "adLastTime", adLastTime);
  get(p, "isLeftHanded", isLeftHanded);  // files from before these settings: right-handed,
  get(p, "isLargeText", isLargeText);    // standard text
  mendLoaded(fields_);
}
