#include "core/UserPrefs.h"

#include <array>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/UserPrefsKeys.h"

#include "core/GameWorld.h"
#include "core/LevelTable.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace {

using engine::Preferences;
using Key = UserPrefsKey;
using Fields = UserPrefsFields;

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// The row of member M: its type, element count and accessor from the member's own type.
template <auto M>
Key row(std::string_view key) {
  using V = std::remove_cvref_t<decltype(std::declval<Fields&>().*M)>;
  Key k;
  k.key = key;
  using E = typename std::conditional_t<IsArray<V>::value, V, std::array<V, 1>>::value_type;
  if constexpr (IsArray<V>::value) {
    k.array = true;
    k.count = static_cast<int>(std::tuple_size_v<V>);
  }
  auto at = [](Fields& f, int i) -> E& {
    if constexpr (IsArray<V>::value) {
      return (f.*M)[static_cast<size_t>(i)];
    } else {
      (void)i;
      return f.*M;
    }
  };
  if constexpr (std::is_same_v<E, int>) {
    k.type = Key::Type::Int;
    k.intAt = at;
  } else if constexpr (std::is_same_v<E, bool>) {
    k.type = Key::Type::Bool;
    k.boolAt = at;
  } else {
    static_assert(std::is_same_v<E, std::string>, "UserPrefs stores ints, bools and strings");
    k.type = Key::Type::String;
    k.stringAt = at;
  }
  return k;
}

// A number row whose loaded value must lie in [lo, hi()]: screens index tables with it and add to it.
template <auto M>
Key ranged(std::string_view key, int lo, int (*hi)()) {
  Key k = row<M>(key);
  k.lo = lo;
  k.hi = hi;
  return k;
}

int maxCoins() { return UserPrefs::kMaxCoins; }
int lastScheme() { return 2; }   // ControlScheme: 0 Tap to place, 1 Drag, 2 Steady hand
int lastQuality() { return 2; }  // GraphicsQuality: 0 high, 1 medium, 2 low
int mostStars() { return 3; }
int episodes() { return static_cast<int>(std::tuple_size_v<decltype(Fields::unlockLevelsArrays)>); }

std::vector<Key> makeKeys() {
  using F = Fields;
  std::vector<Key> keys = {
      row<&F::isTutorialShown>("isTutorialShown"),
      row<&F::isAppFirstLaunch>("isAppFirstLaunch"),
      ranged<&F::accelerometerFactor>("accelerometerFactor", 0, lastScheme),
      ranged<&F::resolution>("resolution", 0, lastQuality),
      row<&F::dataSaved>("dataSaved"),
      row<&F::levelBuyNewCar>("levelBuyNewCar"),
      row<&F::adLastTime>("adLastTime"),
      row<&F::isVehicleRewarded>("isVehicleRewarded"),
      ranged<&F::starsAgainstLevel>("starsAgainstLevel", 0, mostStars),
      row<&F::episodeUnlockArray>("episodeUnlockArray"),
      row<&F::modesUnlockArray>("modesUnlockArray"),
      row<&F::vehicleUnlockArray>("vehicleUnlockArray"),
      ranged<&F::unlockLevelsArrays>("unlockLevelsArrays", 1, &UserPrefs::maxUnlock),
      row<&F::isAllVehiclesUnlock>("isAllVehiclesUnlock"),
      row<&F::isAllEpisdoesUnlock>("isAllEpisdoesUnlock"),
      row<&F::isMusic>("isMusic"),
      row<&F::isSound>("isSound"),
      ranged<&F::totalCoins>("totalCoins", 0, maxCoins),
      row<&F::currentCameraControl>("currentCameraControl"),
      ranged<&F::selectedEpisode>("selectedEpisode", 1, episodes),
      row<&F::isRatesUS>("isRatesUS"),
      ranged<&F::coinsCollected>("coinsCollected", 0, maxCoins),
      row<&F::isTouch>("isTouch"),
      row<&F::isTilt>("isTilt"),
      row<&F::RateUsNeverClicked>("RateUsNeverClicked"),
      ranged<&F::LEVELCOMPLETE_TIMEBONUS>("LEVELCOMPLETETIMEBONUS", 0, maxCoins),
      ranged<&F::LEVELCOMPLETE_TotalCoins>("LEVELCOMPLETETotalCoins", 0, maxCoins),
      row<&F::isLeftHanded>("isLeftHanded"),  // files from before these two settings: right-handed,
      row<&F::isLargeText>("isLargeText"),    // standard text
  };
  for (Key& k : keys)  // the player's setting, not a screen's silence
    if (k.key == "isSound") k.savedBool = [](const F& f) { return f.isSound || f.isAudioDisabled; };
  return keys;
}

// A loaded number outside [lo, hi] goes to the nearest end, with a warning naming the key.
void mend(int& v, int lo, int hi, const std::string& key) {
  if (v >= lo && v <= hi) return;
  int was = v;
  v = v < lo ? lo : hi;
  engine::Log::warn("UserPrefs.Load: saved " + key + " " + std::to_string(was) + " is outside " + std::to_string(lo) +
                    " to " + std::to_string(hi) + "; using " + std::to_string(v));
}

}  // namespace

const std::vector<UserPrefsKey>& userPrefsKeys() {
  static const std::vector<UserPrefsKey> keys = makeKeys();
  return keys;
}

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
  dataSaved = true;
  for (const Key& k : userPrefsKeys())
    for (int i = 0; i < k.count; ++i) {
      const std::string name = k.storedName(i);
      switch (k.type) {
        case Key::Type::Int: p.setInt(name, k.intAt(fields_, i)); break;
        case Key::Type::Bool: p.setBool(name, k.savedBool ? k.savedBool(fields_) : k.boolAt(fields_, i)); break;
        case Key::Type::String: p.setString(name, k.stringAt(fields_, i)); break;
      }
    }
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
  // Each entry defaults to the field's current value; numbers are then moved into their range.
  for (const Key& k : userPrefsKeys())
    for (int i = 0; i < k.count; ++i) {
      const std::string name = k.storedName(i);
      switch (k.type) {
        case Key::Type::Int: {
          int& v = k.intAt(fields_, i);
          v = p.getInt(name, v);
          if (k.hi) mend(v, k.lo, k.hi(), name);
          break;
        }
        case Key::Type::Bool: k.boolAt(fields_, i) = p.getBool(name, k.boolAt(fields_, i)); break;
        case Key::Type::String: k.stringAt(fields_, i) = p.getString(name, k.stringAt(fields_, i)); break;
      }
    }
}
