// menus/AllOperationsDone.h — the main menu's word to a player who has been through every
// operation: once the last level has been completed the episode's open level is past the last
// one, and `banner` is shown (hidden otherwise). Replays keep it: the unlock never goes back.
// Dependencies: engine/core, core/UserPrefs, core/Constants.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class AllOperationsDone : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> banner;

  // True once the first episode's open level is past its last one.
  static bool allDone();

  void start() override;

  static void registerType();
};
