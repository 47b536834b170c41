/*
 * Builds the chosen level from its template when the component starts, and turns the first
 * accepted report into a result state on GameManager. UserPrefs::currentLevel picks the entry, and
 * the level table supplies its template, name and star bands. levelCompleted and levelFailed are
 * the guarded entries: they test isLevelFinished and the time-up state, then hand over to
 * levelComplete or levelFail, which switch the state without any check.
 */
#include "core/LevelManager.h"

#include <string>

#include "core/Constants.h"
#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/LevelTable.h"
#include "core/ModeRules.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

// LevelTable recognises an operation by comparing the name in its file with these strings, so
// changing one here also changes what the file must say.
std::string_view toString(LevelManager::Name n) {
  using N = LevelManager::Name;
  switch (n) {
    case N::LegCutWound: return "LegCutWound";
    case N::GlassRemoval: return "GlassRemoval";
    case N::BurntSkin: return "BurntSkin";
    case N::AppendixSurgery: return "AppendixSurgery";
    case N::KidneyStonesRemoval: return "KidneyStonesRemoval";
    case N::RealScolisisSurgery: return "RealScolisisSurgery";
    case N::CardiacArrest: return "CardiacArrest";
    case N::LegGlassRemoval: return "LegGlassRemoval";
    case N::LegBurnt: return "LegBurnt";
    case N::BackBurnt: return "BackBurnt";
    case N::ForeArmInjury: return "ForeArmInjury";
  }
  return {};
}

LevelManager& LevelManager::Instance() {
  if (LevelManager* live = _instance.get()) return *live;
  engine::World& world = GameWorld::requireWorld();
  // Starting a manager does not fill _instance, so one placed in a scene has to be searched for on
  // the first call. The result is then kept until the object dies or the static reset clears it.
  LevelManager* found = world.findObjectOfType<LevelManager>();
  if (!found) found = &world.createObject("LevelManager").addComponent<LevelManager>();
  _instance.reset(found);
  return *found;
}

void LevelManager::start() { InitializeLevel(); }

void LevelManager::InitializeLevel() {
  const int n = UserPrefs::currentLevel;
  // Null for 0, for a number past the last level, and for every number when the table is empty.
  // The early return then leaves the star bands, levelName and RunningLevel as they were and sends
  // no start event.
  const LevelEntry* found = LevelTable::at(n);
  if (!found) {
    engine::Log::warn("LevelManager: level " + std::to_string(n) + " is not one of the levels 1 to " +
                      std::to_string(LevelTable::count()) + "; no level");
    return;
  }
  // This refers into the level table's cached list, so nothing before the last use of `level` may
  // make the table read itself again.
  const LevelEntry& level = *found;
  // The level in play sets the star bands of its result.
  Constants::timeSlabForStars = level.stars;
  engine::World& w = GameWorld::requireWorld();
  engine::Scene* scene = object().scene();
  engine::Resources& res = GameWorld::resources();
  // A level that could strand the player (no timer, no tasks, nothing to tap...) is not shown:
  // the player goes back to the level selection with a notice, the log says why.
  bool loaded = false;
  const auto problems = gameHooks().levelProblems(res, level.path, &loaded);
  if (problems.empty())
    RunningLevel.reset(scene ? res.instantiate(w, level.path, *scene) : res.instantiate(w, level.path));
  UserPrefs::levelName = level.name;
  // On a first start this one test covers both ways to end up without a level: problems that
  // skipped the instantiate, and an instantiate that gave nothing.
  if (!RunningLevel.get()) {
    if (loaded)
      for (auto& p : problems) engine::Log::error(p);
    const std::string why = "the level '" + std::string(level.path) + "' cannot be played";
    // A false result from the hook means the reason still has to be logged here.
    if (!gameHooks().loadingFailed(why)) engine::Log::error("LevelManager: " + why);
  }
  // If entry 3 is BurntSkin, this sends "LevelStart:Level3:NameBurntSkin".
  gameHooks().designEvent("LevelStart:Level" + std::to_string(n) + ":Name" + std::string(toString(level.name)));
}

// The timer's time-up fails the level without passing through here; a report in the same frame
// must not replace the failed screen. Bought time brings the state back to play, and with it the
// reports.
namespace {
// levelFail sets CRASHED too, so this holds after any failed level, not just after a time-up.
bool timeUpShowing() { return GameManager::Instance().currentGameState == GameState::CRASHED; }
}  // namespace

void LevelManager::levelCompleted() {
  UserPrefs::Save();
  if (isLevelFinished || timeUpShowing()) return;
  // Set before the switch, so a second report arriving while levelComplete runs its hooks already
  // stops at the guard.
  isLevelFinished = true;
  levelComplete();
}

void LevelManager::levelComplete() {
  gameHooks().disableHud();
  GameManager::Instance().ChangeState(SoundState::APPLAUSESOUND, GameState::LEVELCOMPLETE);
  gameHooks().stopLevelTimer();
}

void LevelManager::levelFailed() {
  if (isLevelFinished || timeUpShowing()) return;
  // In a mode where the patient cannot be lost, a failure report is only noted.
  if (!moderules::canFail()) {
    // Returning before isLevelFinished is set keeps the level open: in INVINCIBLE, KIDS and FREE a
    // success report after this one still completes it.
    engine::Log::info("LevelManager: no failure in " + std::string(toString(Constants::GameMode)) + " mode");
    return;
  }
  isLevelFinished = true;
  levelFail();
}

void LevelManager::levelFail() {
  gameHooks().disableHud();
  GameManager::Instance().ChangeState(SoundState::LEVELFAILSOUND, GameState::CRASHED);
}

void LevelManager::registerType() {
  // The strings repeat those of toString; a new operation needs its entry in both places, and in
  // the bound of LevelTable's name lookup.
  engine::registerEnum<Name>("LevelManager.Name", {{"LegCutWound", Name::LegCutWound},
                                                   {"GlassRemoval", Name::GlassRemoval},
                                                   {"BurntSkin", Name::BurntSkin},
                                                   {"AppendixSurgery", Name::AppendixSurgery},
                                                   {"KidneyStonesRemoval", Name::KidneyStonesRemoval},
                                                   {"RealScolisisSurgery", Name::RealScolisisSurgery},
                                                   {"CardiacArrest", Name::CardiacArrest},
                                                   {"LegGlassRemoval", Name::LegGlassRemoval},
                                                   {"LegBurnt", Name::LegBurnt},
                                                   {"BackBurnt", Name::BackBurnt},
                                                   {"ForeArmInjury", Name::ForeArmInjury}});
  // Drops the cached manager, so the next Instance call searches the current world again.
  engine::registerStaticReset("LevelManager", [] { _instance.reset(); });
  engine::registerComponent<LevelManager>("LevelManager", [](auto& b) {
    b.field("isLevelFinished", &LevelManager::isLevelFinished);
    b.field("RunningLevel", &LevelManager::RunningLevel);
    b.method("InitializeLevel", &LevelManager::InitializeLevel);
    b.method("levelCompleted", &LevelManager::levelCompleted);
    b.method("levelComplete", &LevelManager::levelComplete);
    b.method("levelFailed", &LevelManager::levelFailed);
    b.method("levelFail", &LevelManager::levelFail);
  });
}
