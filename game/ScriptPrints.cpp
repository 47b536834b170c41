/*
 * Turns the game's state, stored preferences and design events into text for the script's print
 * commands. State and preferences become one-line JSON objects, built as ordered_json so that keys
 * appear in the order they are assigned below. The three print functions return strings, and
 * addScriptPrints wraps them in handlers that write to the script's output stream.
 */
#include "game/ScriptPrints.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "menus/SubMenusManager.h"
#include "services/DesignEventRecorder.h"

namespace {

using Json = nlohmann::ordered_json;

// Writes a whole number without a fraction: 1.0f becomes 1, while 0.5f stays 0.5. The 1e9 bound
// keeps the cast within the range of long long, and the finite test keeps NaN and infinity away
// from it.
Json number(float v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<long long>(v);
  return v;
}

// Starting from Json::array() makes an empty container print as [] and not as null.
template <class A>
Json list(const A& a) {
  Json out = Json::array();
  for (const auto& v : a) out.push_back(static_cast<std::decay_t<decltype(v)>>(v));
  return out;
}

}  // namespace

// Reads both managers through `_instance`, because Instance() could create one and so change what
// is being observed.
std::string printState(const engine::World& world) {
  // Before the first manager exists the game is in its initial states.
  const GameManager* gm = GameManager::_instance.get();
  Json j;
  j["gameState"] = toString(gm ? gm->currentGameState : GameState::INTRO);
  j["previousGameState"] = toString(gm ? gm->previousGameState : GameState::INTRO);
  j["soundState"] = toString(gm ? gm->currentSoundState : SoundState::BUTTONCLICKSOUND);
  j["timeScale"] = number(world.timeScale());
  const engine::Scene* scene = world.activeScene();
  j["scene"] = scene ? Json(scene->name()) : Json(nullptr);
  const SubMenusManager* router = SubMenusManager::_instance.get();
  // Null both when there is no router and when the router has no popup up; the output does not
  // tell the two apart.
  const engine::SceneObject* popup = router ? router->currentPopup.get() : nullptr;
  j["popup"] = popup ? Json(popup->name()) : Json(nullptr);
  return j.dump();
}

// The keys are listed by hand, so a field added to UserPrefsFields is printed only after a line
// for it is added here.
std::string printPrefs() {
  const UserPrefsFields& f = UserPrefs::all();
  Json j;
  j["totalCoins"] = f.totalCoins;
  j["coinsCollected"] = f.coinsCollected;
  j["unlockLevelsArrays"] = list(f.unlockLevelsArrays);
  j["episodeUnlockArray"] = list(f.episodeUnlockArray);
  j["isAllEpisdoesUnlock"] = f.isAllEpisdoesUnlock;
  j["modesUnlockArray"] = list(f.modesUnlockArray);
  j["starsAgainstLevel"] = list(f.starsAgainstLevel);
  j["LEVELCOMPLETE_TotalCoins"] = f.LEVELCOMPLETE_TotalCoins;
  j["LEVELCOMPLETE_TIMEBONUS"] = f.LEVELCOMPLETE_TIMEBONUS;
  j["timeBonus"] = f.timeBonus;
  j["currentEpisode"] = f.currentEpisode;
  j["currentLevel"] = f.currentLevel;
  j["levelName"] = toString(f.levelName);
  j["isNewEpisodeUnlocked"] = f.isNewEpisodeUnlocked;
  j["unlockedEpisodeNumber"] = f.unlockedEpisodeNumber;
  j["adCounter"] = f.adCounter;
  j["isloading"] = f.isloading;
  j["isSound"] = f.isSound;
  j["isMusic"] = f.isMusic;
  j["isAudioDisabled"] = f.isAudioDisabled;
  j["accelerometerFactor"] = f.accelerometerFactor;
  j["resolution"] = f.resolution;
  j["currentCameraControl"] = f.currentCameraControl;
  j["selectedEpisode"] = f.selectedEpisode;
  j["isTouch"] = f.isTouch;
  j["isTilt"] = f.isTilt;
  j["isTutorialShown"] = f.isTutorialShown;
  j["isRatesUS"] = f.isRatesUS;
  j["RateUsNeverClicked"] = f.RateUsNeverClicked;
  j["isAppFirstLaunch"] = f.isAppFirstLaunch;
  j["adLastTime"] = f.adLastTime;
  j["levelBuyNewCar"] = f.levelBuyNewCar;
  j["isVehicleRewarded"] = f.isVehicleRewarded;
  j["vehicleUnlockArray"] = list(f.vehicleUnlockArray);
  j["isAllVehiclesUnlock"] = f.isAllVehiclesUnlock;
  j["isAmazonBuild"] = f.isAmazonBuild;
  j["currentFontEpisode"] = f.currentFontEpisode;
  j["dataSaved"] = f.dataSaved;
  return j.dump();
}

// Each event ends with its own newline, so events a and b give "a\nb\n" and no events give an
// empty string. That is why the `events` command adds no newline.
std::string printEvents() {
  std::string out;
  for (auto& e : DesignEventRecorder::drain()) out += e + "\n";
  return out;
}

// Assigning through operator[] replaces a command already registered under one of these names.
void addScriptPrints(std::map<std::string, engine::ScriptRunner::PrintCommand>& commands) {
  commands["state"] = [](engine::World& w, const std::vector<std::string>&, std::ostream& out, std::string&) {
    out << printState(w) << "\n";
    return true;
  };
  commands["prefs"] = [](engine::World&, const std::vector<std::string>&, std::ostream& out, std::string&) {
    out << printPrefs() << "\n";
    return true;
  };
  commands["events"] = [](engine::World&, const std::vector<std::string>&, std::ostream& out, std::string&) {
    out << printEvents();
    return true;
  };
}
