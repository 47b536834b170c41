// core/LevelManager.h — starts the operation the player chose and ends it once. Before its first
// frame it copies the level template of UserPrefs::currentLevel (LevelTable) into the gameplay scene; the first
// success or failure report of the task sequencer switches to the result screen, later reports
// are ignored (a success report still saves).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LevelManager : public engine::Component {
 public:
  // The operations, as they label a level in UserPrefs::levelName and in analytics.
  enum class Name : int32_t {
    LegCutWound = 0,
    GlassRemoval = 1,
    BurntSkin = 2,
    AppendixSurgery = 3,
    KidneyStonesRemoval = 4,
    RealScolisisSurgery = 5,
    CardiacArrest = 6,
    LegGlassRemoval = 7,
    LegBurnt = 8,
    BackBurnt = 9,
    ForeArmInjury = 10,
  };

  // The levels themselves (template, name, texts, times) are the level table: LevelTable.h.

  static inline engine::Ref<LevelManager> _instance;
  bool isLevelFinished = false;
  engine::Ref<engine::SceneObject> RunningLevel;

  // The live manager, else one found in the loaded scenes, else a new object "LevelManager" in
  // the active scene (which creates its level before its first frame).
  static LevelManager& Instance();

  void start() override;
  void InitializeLevel();
  void levelCompleted();
  void levelComplete();
  void levelFailed();
  void levelFail();

  static void registerType();
};

// "AppendixSurgery"; "" for a number that names no operation.
std::string_view toString(LevelManager::Name n);
