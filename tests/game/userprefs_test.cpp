// The save format: the keys a first launch writes, a save and load round trip, and stores written
// by other versions (missing keys, no "dataSaved").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "core/SaveandLoad.h"
#include "core/UserPrefs.h"
#include "core/UserPrefsKeys.h"
#include "tests/game/GameFixture.h"

namespace {

// The 67 keys of the save format, listed from its description rather than from the code: the 65
// of the first release and the two later settings (tray side, text size).
std::set<std::string> saveFormatKeys() {
  // These 24 single names and the 43 array elements added below make the 67. The spelling is part
  // of the format, odd or not: LEVELCOMPLETETotalCoins has no underscore although its field does,
  // and a changed name would leave the saved value unread.
  std::set<std::string> keys = {"isTutorialShown",
                                "isAppFirstLaunch",
                                "accelerometerFactor",
                                "resolution",
                                "dataSaved",
                                "levelBuyNewCar",
                                "adLastTime",
                                "isVehicleRewarded",
                                "isAllVehiclesUnlock",
                                "isAllEpisdoesUnlock",
                                "isMusic",
                                "isSound",
                                "totalCoins",
                                "currentCameraControl",
                                "selectedEpisode",
                                "isRatesUS",
                                "coinsCollected",
                                "isTouch",
                                "isTilt",
                                "RateUsNeverClicked",
                                "LEVELCOMPLETETIMEBONUS",
                                "LEVELCOMPLETETotalCoins",
                                "isLeftHanded",
                                "isLargeText"};
  // An array is stored as one key per element, the index from 0 joined to the name:
  // starsAgainstLevel0 to starsAgainstLevel23.
  auto add = [&](const std::string& key, int n) {
    for (int i = 0; i < n; ++i) keys.insert(key + std::to_string(i));
  };
  add("starsAgainstLevel", 24);
  add("episodeUnlockArray", 3);
  add("modesUnlockArray", 4);
  add("vehicleUnlockArray", 9);
  add("unlockLevelsArrays", 3);
  return keys;
}

using UserPrefsTest = GameTest;

// Nothing is saved by hand here: Load finds an empty store and writes the initial values itself.
TEST_F(UserPrefsTest, FirstLaunchWritesExactlyTheSaveFormatWithTheInitialValues) {
  UserPrefs::Load();
  nlohmann::json file = prefsFile();
  ASSERT_TRUE(file.is_object());
  std::set<std::string> stored;
  // Counted apart from the set, because the file groups values in sections and the set would hide
  // a key written in two of them. 67 entries and 67 distinct names together rule that out.
  size_t entries = 0;
  for (auto& [section, values] : file.items())
    for (auto& [key, value] : values.items()) {
      stored.insert(key);
      ++entries;
    }
  EXPECT_EQ(entries, 67u);
  EXPECT_EQ(stored, saveFormatKeys());

  // Read through a newly opened store, so the values come from the file and not from memory. Each
  // fallback differs from the expected value (-1, the opposite bool, "x"), so a missing key fails
  // the check instead of passing as its default.
  auto reread = reopenPrefs();
  EXPECT_EQ(reread->getInt("totalCoins", -1), 1000);
  EXPECT_EQ(reread->getInt("unlockLevelsArrays0", -1), 1);
  EXPECT_TRUE(reread->getBool("episodeUnlockArray0", false));
  EXPECT_FALSE(reread->getBool("episodeUnlockArray1", true));
  EXPECT_TRUE(reread->getBool("modesUnlockArray0", false));
  EXPECT_TRUE(reread->getBool("isSound", false));
  EXPECT_TRUE(reread->getBool("isMusic", false));
  EXPECT_TRUE(reread->getBool("isAppFirstLaunch", false));
  EXPECT_TRUE(reread->getBool("dataSaved", false));
  EXPECT_EQ(reread->getInt("accelerometerFactor", -1), 1);
  EXPECT_EQ(reread->getInt("resolution", -1), 1);
  EXPECT_EQ(reread->getString("adLastTime", "x"), "");
}

// Every keyed field away from its initial value, as the round trip and the golden file use it.
void setEveryKeyedField() {
  UserPrefs::totalCoins = 4321;
  UserPrefs::coinsCollected = 77;
  // Array values are uneven so that swapped or shifted elements show up. They also stay inside the
  // range that Load accepts, 1 to 12 for the unlocks, or they would come back changed.
  UserPrefs::unlockLevelsArrays = {11, 3, 2};
  UserPrefs::episodeUnlockArray = {true, true, false};
  UserPrefs::isAllEpisdoesUnlock = true;
  UserPrefs::modesUnlockArray = {false, true, false, true};
  // Cycles through 0, 1, 2, 3, the whole range of stars. Every fourth element therefore keeps its
  // initial 0.
  for (int i = 0; i < 24; ++i) UserPrefs::starsAgainstLevel[static_cast<size_t>(i)] = i % 4;
  UserPrefs::LEVELCOMPLETE_TotalCoins = 950;
  UserPrefs::LEVELCOMPLETE_TIMEBONUS = 12;
  UserPrefs::isSound = false;
  UserPrefs::isMusic = false;
  UserPrefs::accelerometerFactor = 2;
  UserPrefs::resolution = 0;
  UserPrefs::currentCameraControl = 3;
  UserPrefs::selectedEpisode = 2;
  UserPrefs::isTouch = false;
  UserPrefs::isTilt = true;
  UserPrefs::isTutorialShown = true;
  UserPrefs::isRatesUS = true;
  UserPrefs::RateUsNeverClicked = true;
  UserPrefs::isAppFirstLaunch = false;
  UserPrefs::adLastTime = "2026-12-23 10:00";
  UserPrefs::levelBuyNewCar = 5;
  UserPrefs::isVehicleRewarded = true;
  UserPrefs::vehicleUnlockArray = {true, true, false, true, false, false, true, false, true};
  UserPrefs::isAllVehiclesUnlock = true;
  UserPrefs::isLeftHanded = true;
  UserPrefs::isLargeText = true;
}

// A saved file is byte for byte the one the game has always written (the golden was saved before
// the save was driven by its key table): key names, types, order, indent and all.
TEST_F(UserPrefsTest, ASavedFileIsByteForByteTheKnownFormat) {
  // The golden file holds exactly these values, so changing one in setEveryKeyedField means the
  // golden file has to be saved again.
  setEveryKeyedField();
  UserPrefs::isAudioDisabled = true;  // a screen's silence is not the player's setting
  UserPrefs::isSound = false;
  UserPrefs::Save();
  // Opened in binary so that no line ending is translated on the way in, which would hide a
  // difference in the bytes.
  auto bytes = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto golden = std::filesystem::path(SCRUBIN_SOURCE_DIR) / "tests/game/fixtures/userprefs_saved.json";
  const std::string saved = bytes(prefsDir_.path() / "prefs.json");
  // A file that cannot be opened reads as an empty string, so without this check two unreadable
  // files would compare as equal.
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(saved, bytes(golden)) << "the save differs from " << golden;
}

// Every keyed field set away from its initial value, saved, forgotten, and loaded back.
TEST_F(UserPrefsTest, SaveThenLoadRestoresEveryKeyedField) {
  setEveryKeyedField();
  UserPrefs::Save();
  // A copy, taken before the reset below, since the live fields are about to be overwritten.
  const UserPrefsFields saved = UserPrefs::all();

  // The order matters. The reset clears the fields, the reopened store reads the file, and the
  // world is attached again because it was given a raw pointer to the store that prefs_ has just
  // replaced. Only then can Load show what the file really holds.
  UserPrefs::ResetToInitial();
  prefs_ = reopenPrefs();
  GameWorld::attach(world(), prefs_.get());
  UserPrefs::Load();
  const UserPrefsFields& got = UserPrefs::all();

  EXPECT_EQ(got.totalCoins, saved.totalCoins);
  EXPECT_EQ(got.coinsCollected, saved.coinsCollected);
  EXPECT_EQ(got.unlockLevelsArrays, saved.unlockLevelsArrays);
  EXPECT_EQ(got.episodeUnlockArray, saved.episodeUnlockArray);
  EXPECT_EQ(got.isAllEpisdoesUnlock, saved.isAllEpisdoesUnlock);
  EXPECT_EQ(got.modesUnlockArray, saved.modesUnlockArray);
  EXPECT_EQ(got.starsAgainstLevel, saved.starsAgainstLevel);
  EXPECT_EQ(got.LEVELCOMPLETE_TotalCoins, saved.LEVELCOMPLETE_TotalCoins);
  EXPECT_EQ(got.LEVELCOMPLETE_TIMEBONUS, saved.LEVELCOMPLETE_TIMEBONUS);
  EXPECT_EQ(got.isSound, saved.isSound);
  EXPECT_EQ(got.isMusic, saved.isMusic);
  EXPECT_EQ(got.accelerometerFactor, saved.accelerometerFactor);
  EXPECT_EQ(got.resolution, saved.resolution);
  EXPECT_EQ(got.currentCameraControl, saved.currentCameraControl);
  EXPECT_EQ(got.selectedEpisode, saved.selectedEpisode);
  EXPECT_EQ(got.isTouch, saved.isTouch);
  EXPECT_EQ(got.isTilt, saved.isTilt);
  EXPECT_EQ(got.isTutorialShown, saved.isTutorialShown);
  EXPECT_EQ(got.isRatesUS, saved.isRatesUS);
  EXPECT_EQ(got.RateUsNeverClicked, saved.RateUsNeverClicked);
  EXPECT_EQ(got.isAppFirstLaunch, saved.isAppFirstLaunch);
  EXPECT_EQ(got.adLastTime, saved.adLastTime);
  EXPECT_EQ(got.levelBuyNewCar, saved.levelBuyNewCar);
  EXPECT_EQ(got.isVehicleRewarded, saved.isVehicleRewarded);
  EXPECT_EQ(got.vehicleUnlockArray, saved.vehicleUnlockArray);
  EXPECT_EQ(got.isAllVehiclesUnlock, saved.isAllVehiclesUnlock);
  EXPECT_EQ(got.isLeftHanded, saved.isLeftHanded);
  EXPECT_EQ(got.isLargeText, saved.isLargeText);
  // setEveryKeyedField does not touch this one: the save writes the mark, and Load needs it to
  // accept the store.
  EXPECT_TRUE(got.dataSaved);
}

// The key table is the save format: its stored names are the format's, and every row survives a
// save and load away from its initial value.
TEST_F(UserPrefsTest, EveryRowOfTheKeyTableIsTheFormatAndRoundTrips) {
  std::set<std::string> names;
  // Starts at the initial values, and each row then moves its own elements away from them through
  // the table's accessors.
  UserPrefsFields away;
  for (const UserPrefsKey& k : userPrefsKeys())
    for (int i = 0; i < k.count; ++i) {
      // insert() reports false for a name already present, so two rows that would store under the
      // same key are caught here.
      EXPECT_TRUE(names.insert(k.storedName(i)).second) << k.storedName(i) << " twice";
      switch (k.type) {
        // A row with an upper end takes that end and the value below it in turn, since anything
        // higher would be mended by Load: the unlocks become 12, 11, 12. A row without one takes
        // its initial value plus 3 plus the index, which differs from the initial value for every
        // element.
        case UserPrefsKey::Type::Int: k.intAt(away, i) = k.hi ? k.hi() - (i % 2) : k.intAt(away, i) + 3 + i; break;
        case UserPrefsKey::Type::Bool: k.boolAt(away, i) = !k.boolAt(away, i); break;
        case UserPrefsKey::Type::String: k.stringAt(away, i) = "away " + std::to_string(i); break;
      }
    }
  EXPECT_EQ(names, saveFormatKeys());
  UserPrefs::SetAll(away);
  UserPrefs::Save();
  UserPrefs::ResetToInitial();
  prefs_ = reopenPrefs();
  GameWorld::attach(world(), prefs_.get());
  UserPrefs::Load();
  UserPrefsFields got = UserPrefs::all();
  for (const UserPrefsKey& k : userPrefsKeys())
    for (int i = 0; i < k.count; ++i) {
      SCOPED_TRACE(k.storedName(i));
      switch (k.type) {
        case UserPrefsKey::Type::Int: EXPECT_EQ(k.intAt(got, i), k.intAt(away, i)); break;
        case UserPrefsKey::Type::Bool:
          // Left out of the comparison because a save sets this mark itself, whatever the fields
          // held; it is checked on its own after the loop.
          if (k.key != "dataSaved") {
            EXPECT_EQ(k.boolAt(got, i), k.boolAt(away, i));
          }
          break;
        case UserPrefsKey::Type::String: EXPECT_EQ(k.stringAt(got, i), k.stringAt(away, i)); break;
      }
    }
  EXPECT_TRUE(got.dataSaved) << "a save marks the store as the game's";
}

// Each ranged row: a value past either end loads as that end, logged.
TEST_F(UserPrefsTest, EveryRangedRowMendsBothEnds) {
  for (const UserPrefsKey& k : userPrefsKeys()) {
    // hi is a function that may be unset, and a row without it has no range to mend.
    if (!k.hi) continue;
    for (const bool below : {true, false}) {
      // The last element of the row, such as starsAgainstLevel23, so a range check that stopped
      // short of an array's end would fail.
      const std::string name = k.storedName(k.count - 1);
      SCOPED_TRACE(name + (below ? " below" : " above"));
      UserPrefs::ResetToInitial();
      // Without this mark Load would treat the store as empty and write the initial values over
      // the number under test.
      prefs().setBool("dataSaved", true);
      // One step past the end is enough: for the unlocks 0 loads as 1 and 13 loads as 12.
      const int saved = below ? k.lo - 1 : k.hi() + 1;
      prefs().setInt(name, saved);
      UserPrefs::Load();
      UserPrefsFields got = UserPrefs::all();
      EXPECT_EQ(k.intAt(got, k.count - 1), below ? k.lo : k.hi());
      EXPECT_TRUE(h().logged("saved " + name + " " + std::to_string(saved) + " is outside"));
    }
  }
}

TEST_F(UserPrefsTest, MemoryOnlyFieldsStartFreshAndAreNeverStored) {
  // All four values differ from the initial ones, so the checks after the reset and Load would
  // notice if the save had carried any of them over.
  UserPrefs::currentLevel = 7;
  UserPrefs::currentEpisode = 2;
  UserPrefs::timeBonus = 9;
  UserPrefs::isAudioDisabled = true;
  UserPrefs::Save();
  UserPrefs::ResetToInitial();
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::currentLevel, 1);
  EXPECT_EQ(UserPrefs::currentEpisode, 1);
  EXPECT_EQ(UserPrefs::timeBonus, 0);
  EXPECT_FALSE(UserPrefs::isAudioDisabled);
  EXPECT_FALSE(prefs().hasKey("currentLevel"));
}

// Another version's store: keys it never wrote leave their fields at the current values.
TEST_F(UserPrefsTest, MissingKeysKeepTheCurrentValues) {
  prefs().setBool("dataSaved", true);
  prefs().setInt("totalCoins", 250);
  prefs().setBool("modesUnlockArray1", true);
  prefs().setInt("isSound", 5);  // stored with another type: reads as missing
  // Changed in memory before the load, to tell a kept current value from a reset one. Element 0 is
  // open from the start, 1 comes from the store and 3 from this line, which gives {true, true,
  // false, true}.
  UserPrefs::modesUnlockArray[3] = true;
  UserPrefs::isSound = false;
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::totalCoins, 250);
  EXPECT_EQ(UserPrefs::modesUnlockArray, (std::array<bool, 4>{true, true, false, true}));
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays, (std::array<int, 3>{1, 1, 1}));
  EXPECT_FALSE(prefs().hasKey("isTouch")) << "a successful load does not save";
}

// A progress file of the first release: everything it holds loads, and the settings it never had
// read as a right-handed tray, standard text and no stars.
TEST_F(UserPrefsTest, AnOlderProgressFileReadsAsRightHandedWithStandardText) {
  // A full save with the two later keys taken out stands in for the older file. It must be flushed
  // before reopening, because the new store reads what is on disk.
  UserPrefs::Save();
  prefs().deleteKey("isLeftHanded");
  prefs().deleteKey("isLargeText");
  prefs().setInt("unlockLevelsArrays0", 4);
  ASSERT_TRUE(prefs().flush());
  UserPrefs::ResetToInitial();
  prefs_ = reopenPrefs();
  GameWorld::attach(world(), prefs_.get());
  UserPrefs::Load();
  // 4 is not the initial value of 1, so this shows that the file was loaded and that the settings
  // below are not simply the result of a refused store.
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 4);
  EXPECT_FALSE(UserPrefs::isLeftHanded);
  EXPECT_FALSE(UserPrefs::isLargeText);
  EXPECT_EQ(UserPrefs::starsAgainstLevel, (std::array<int, 24>{}));
}

// The defaults are saved over it, but the file it was is kept aside first.
TEST_F(UserPrefsTest, AStoreWithoutDataSavedCountsAsEmptyAndIsKeptAside) {
  prefs().setInt("totalCoins", 5);
  ASSERT_TRUE(prefs().flush());
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::totalCoins, 1000);
  // Each check opens the file anew, which proves that the initial values and the mark reached the
  // disk and not just the attached store.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", -1), 1000);
  EXPECT_TRUE(reopenPrefs()->getBool("dataSaved"));
  EXPECT_TRUE(h().logged("kept aside as"));
  // The last argument turns off parse exceptions, so an aside file that is missing or broken does
  // not throw in the parse. The 5 shows that the old content was kept before the defaults went
  // over it.
  auto aside = nlohmann::json::parse(std::ifstream(prefsDir_.path() / "prefs.json.broken-1"), nullptr, false);
  EXPECT_EQ(aside["ints"]["totalCoins"], 5);
  // A first launch has nothing to keep.
  UserPrefs::Load();
  // The first Load left the store marked as saved, so the second is an ordinary load and sets no
  // further file aside.
  EXPECT_FALSE(std::filesystem::exists(prefsDir_.path() / "prefs.json.broken-2"));
}

// Saved numbers out of their meaning's range are moved to the nearest sound value, each logged.
TEST_F(UserPrefsTest, LoadedNumbersAreMovedIntoRange) {
  struct Case {
    const char* key;
    int saved;
    // A member pointer names the field to compare. It is null for the star rows, because a member
    // pointer cannot name a single element of an array.
    int UserPrefsFields::*field;
    int loaded;
  };
  const Case cases[] = {
      {"totalCoins", 2147483647, &UserPrefsFields::totalCoins, UserPrefs::kMaxCoins},
      {"totalCoins", -5, &UserPrefsFields::totalCoins, 0},
      {"coinsCollected", 2147483647, &UserPrefsFields::coinsCollected, UserPrefs::kMaxCoins},
      {"LEVELCOMPLETETotalCoins", -1, &UserPrefsFields::LEVELCOMPLETE_TotalCoins, 0},
      {"selectedEpisode", 0, &UserPrefsFields::selectedEpisode, 1},
      {"selectedEpisode", 9, &UserPrefsFields::selectedEpisode, 3},
      {"accelerometerFactor", 7, &UserPrefsFields::accelerometerFactor, 2},
      {"resolution", -3, &UserPrefsFields::resolution, 0},
      {"starsAgainstLevel0", 9, nullptr, 3},
      {"starsAgainstLevel5", -2, nullptr, 0},
      {"totalCoins", 4321, &UserPrefsFields::totalCoins, 4321},  // in range: untouched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
    UserPrefs::ResetToInitial();
    prefs().setBool("dataSaved", true);
    prefs().setInt(c.key, c.saved);
    UserPrefs::Load();
    // "starsAgainstLevel" has 17 letters, so what follows is the index: "starsAgainstLevel5" gives
    // 5. A new row with a null field must be a star key for this to work.
    const int got = c.field
                        ? UserPrefs::all().*c.field
                        : UserPrefs::starsAgainstLevel[static_cast<size_t>(std::stoi(std::string(c.key).substr(17)))];
    EXPECT_EQ(got, c.loaded);
    // A line is logged exactly when the value was moved, so 4321 must leave none. The log is not
    // cleared between rows, so each row needs its own pair of key and number.
    EXPECT_EQ(h().logged(std::string("saved ") + c.key + " " + std::to_string(c.saved)), c.saved != c.loaded);
  }
  // Unlocks: at least level 1 open (Play shows), at most every level done.
  prefs().setInt("unlockLevelsArrays0", std::numeric_limits<int>::min());
  // The mark set for the last row above is still in the store, so these loads are accepted. 0 and
  // the smallest int both rise to 1, and 40 falls to the upper end, 12.
  prefs().setInt("unlockLevelsArrays1", 0);
  prefs().setInt("unlockLevelsArrays2", 40);
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::unlockLevelsArrays, (std::array<int, 3>{1, 1, UserPrefs::maxUnlock()}));
  EXPECT_TRUE(h().logged("saved unlockLevelsArrays0 -2147483648 is outside 1 to 12; using 1"));
}

TEST_F(UserPrefsTest, WithoutAStoreProgressStaysInMemory) {
  // With no store, Save and Load leave the fields as they are and log the fact. The balance stays
  // at 10 rather than going back to the initial 1000.
  GameWorld::attach(world(), nullptr);
  UserPrefs::totalCoins = 10;
  UserPrefs::Save();
  UserPrefs::Load();
  EXPECT_EQ(UserPrefs::totalCoins, 10);
  EXPECT_TRUE(h().logged("no preferences store attached"));
}

TEST_F(UserPrefsTest, SaveandLoadReadsOnlyTheBalance) {
  // No dataSaved mark is set: this component's Load takes the balance without it. The 3 coins
  // collected are there to show that they are left unread.
  prefs().setInt("totalCoins", 640);
  prefs().setInt("coinsCollected", 3);
  auto& c = world().createObject("Saver").addComponent<SaveandLoad>();
  // Saving first would put the initial 1000 over the stored 640 if Save wrote the balance; the 640
  // read back shows that it does not.
  c.Save();
  c.Load();
  EXPECT_EQ(UserPrefs::totalCoins, 640);
  EXPECT_EQ(UserPrefs::coinsCollected, 0);
  // With the key gone the balance keeps its current value instead of falling to a default.
  prefs().deleteKey("totalCoins");
  c.Load();
  EXPECT_EQ(UserPrefs::totalCoins, 640);
  // The upper limit holds on this path too, not just in UserPrefs::Load.
  prefs().setInt("totalCoins", std::numeric_limits<int>::max());
  c.Load();
  EXPECT_EQ(UserPrefs::totalCoins, UserPrefs::kMaxCoins);
}

}  // namespace
