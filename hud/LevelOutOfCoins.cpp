/*
 * Leaves the out-of-coins screen by one of two ways, with leaving_ shared so that only one of them
 * runs. Home loads the menu scene, while No stays in the level and goes back one game state.
 */
#include "hud/LevelOutOfCoins.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"

void LevelOutOfCoins::HomeButton() {
  if (leaving_) return;
  leaving_ = true;
  GameWorld::requireWorld().setTimeScale(1);  // a level left from here must not stay frozen
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::MAINMENU);
  // Without a scene manager the state has still changed, but no scene is loaded.
  if (engine::SceneManager* scenes = GameWorld::sceneManager()) scenes->loadScene(Constants::SCENE_MENU);
}

void LevelOutOfCoins::No() {
  if (leaving_) return;
  leaving_ = true;
  // No state is named here: previousGameState decides which screen follows.
  world()->destroy(object().root());
  result::FreeResources();
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, gm.previousGameState);
}

void LevelOutOfCoins::registerType() {
  engine::registerComponent<LevelOutOfCoins>("LevelOutOfCoins", [](auto& b) {
    b.method("HomeButton", &LevelOutOfCoins::HomeButton);
    b.method("No", &LevelOutOfCoins::No);
  });
}
