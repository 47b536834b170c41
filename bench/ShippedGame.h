// bench/ShippedGame.h — the shipped game from its menus scene, its progress fresh and in memory,
// and the taps that bring level 1 to its operation with the intro closed: where the frame
// benchmarks start.
#pragma once

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UiDriver.h"
#include "game/GameTypes.h"

struct ShippedGame {
  engine::testing::Harness h{engine::testing::HarnessOptions{.createScene = false}};
  engine::testing::UiDriver ui{h};

  ShippedGame() {
    registerGameTypes();
    UserPrefs::ResetToInitial();
    GameWorld::attach(h.world(), nullptr);
    h.scenes().loadSceneNow("Plugins");
    h.frames(2);
  }
  ~ShippedGame() { GameWorld::detach(); }

  // Level 1's operation, `settle` seconds after its intro closed; false when it never began.
  bool toOperation(float settle) {
    ui.tap("Managers/MainMenu(Clone)/Play");
    h.frame();
    ui.tap("**/Case/Play");
    if (!h.runUntil([] { return GameManager::Instance().currentGameState == GameState::GAMEPLAY; }, 600)) return false;
    h.seconds(1);
    ui.tap("**/Intro/Case/Start");
    h.seconds(settle);
    return true;
  }
};
