// tools/KillTestCheck.h — what the save kill test asks of the progress file after each kill: it
// loads without a complaint, every number one save wrote carries that save's generation, and
// generations never go back. A file still holding the first-launch defaults (the kill came
// before the loop's first save) is a whole save too, older than any generation.
#pragma once

#include <filesystem>
#include <string>

#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Preferences.h"

namespace killtest {

// The fields a save of generation `g` writes it into.
inline void setGeneration(int g) {
  UserPrefs::totalCoins = g;
  UserPrefs::coinsCollected = g;
  UserPrefs::levelBuyNewCar = g;
  UserPrefs::LEVELCOMPLETE_TotalCoins = g;
  UserPrefs::adLastTime = "generation " + std::to_string(g);
}

// "" when the file in `dir` loads whole and is not older than `generation` (raised to the file's).
inline std::string checkFile(const std::filesystem::path& dir, int& generation) {
  engine::ScopedLogCapture log;
  engine::World world;
  engine::Preferences prefs(dir.string());
  GameWorld::attach(world, &prefs);
  UserPrefs::ResetToInitial();
  UserPrefs::Load();
  GameWorld::detach();
  if (!log->entries().empty()) return log->lines()[0];
  UserPrefs::Fields loaded = UserPrefs::all();
  loaded.dataSaved = UserPrefs::Fields{}.dataSaved;  // a load always marks the store as saved
  if (loaded == UserPrefs::Fields{}) return generation > 0 ? "an older save than one already seen" : "";
  const int g = UserPrefs::totalCoins;
  if (UserPrefs::coinsCollected != g || UserPrefs::levelBuyNewCar != g || UserPrefs::LEVELCOMPLETE_TotalCoins != g ||
      UserPrefs::adLastTime != "generation " + std::to_string(g))
    return "entries of different saves in one file";
  if (g < generation) return "an older save than one already seen";
  generation = g;
  return {};
}

}  // namespace killtest
