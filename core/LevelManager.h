// core/LevelManager.h — starts the operation the player chose and ends it once. Before its first
// frame it copies the level template of UserPrefs::currentLevel into the gameplay scene; the first
// success or failure report of the task sequencer switches to the result screen, later reports
// are ignored (a success report still saves).
#pragma once

#include <array>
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

  struct Level {
    std::string_view path;  // template resource path, exactly as the resources name it
    Name name;
  };
  // Level n (1 to 11) is entry n - 1.
  static constexpr std::array<Level, 11> levels = {{
      {"Levels/Level1", Name::LegCutWound},
      {"Levels/Level2", Name::GlassRemoval},
      {"Levels/Level1 Forearm Surgery", Name::ForeArmInjury},
      {"Levels/Level3", Name::BurntSkin},
      {"Levels/RealScoliosis", Name::RealScolisisSurgery},
      {"Levels/Level2 - Leg glass Surgery", Name::LegGlassRemoval},
      {"Levels/Level3 - Leg Burn", Name::LegBurnt},
      {"Levels/LevelCardicArrest", Name::CardiacArrest},
      {"Levels/Level4 Appemdix", Name::AppendixSurgery},
      {"Levels/LevelKidney", Name::KidneyStonesRemoval},
      {"Levels/Level3 - Back Burn", Name::BackBurnt},
  }};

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
