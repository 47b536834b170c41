// hud/LevelCrashMenuLocalize.h — the level failed screen ("MenusNew/SubMenusNew/LevelCrashMenuNew"),
// opened for CRASHED. Opening it logs the failure and saves. Continue leads to the main menu,
// Retry replays through a new loading screen, and Revive (shown only when the clock ran out and
// the level is still unfinished) leads to the out-of-time screen, where time can be bought.
// A level failed by the operation itself stays finished, so it offers no Revive.
// The first of Continue, Retry and Revive wins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LevelCrashMenuLocalize : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> reviveBtn;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void bttnContinue();
  void bttnRetry();
  void btnRevive();

  // True when the running level ended by time-up and can still be completed.
  static bool CanRevive();

  static void registerType();

 private:
  bool leaving_ = false;
};
