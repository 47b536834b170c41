/*
 * Moves a failed level on to one of three ways out. The failure is logged and saved as the screen
 * awakes, and the HUD stays off until the screen is destroyed. The button handlers share leaving_,
 * so once one has acted the others return at once. CanRevive() decides both whether the button
 * shows and whether its tap counts.
 */
#include "hud/LevelCrashMenuLocalize.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/LevelManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/SubMenusManager.h"
#include "services/GAManager.h"

// Falls back to a search of the world when the static reference is empty. With no world or no
// level manager the answer is false.
bool LevelCrashMenuLocalize::CanRevive() {
  const LevelManager* level = LevelManager::_instance.get();
  if (!level)
    if (engine::World* w = GameWorld::world()) level = w->findObjectOfType<LevelManager>();
  return level && !level->isLevelFinished;
}

void LevelCrashMenuLocalize::awake() {
  SubMenusManager::Instance().DisableHud();
  GAManager::Instance().LogDesignEvent("LevelFailed:Level" + std::to_string(UserPrefs::currentLevel) + ":Name" +
                                       std::string(toString(UserPrefs::levelName)));
  UserPrefs::Save();
}

void LevelCrashMenuLocalize::start() {
  if (engine::SceneObject* b = reviveBtn.get()) b->setActive(CanRevive());
}

void LevelCrashMenuLocalize::bttnContinue() {
  if (leaving_) return;
  leaving_ = true;
  UserPrefs::adCounter += 1;
  result::LeaveLevel(GameState::MAINMENU);
}

void LevelCrashMenuLocalize::bttnRetry() {
  if (leaving_) return;
  leaving_ = true;
  result::ReplayLevel();
}

void LevelCrashMenuLocalize::btnRevive() {
  // Asked again because start() checked only once. A refused tap leaves leaving_ false, so
  // Continue and Retry still work.
  if (leaving_ || !CanRevive()) return;
  leaving_ = true;
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::REVIVE);
  world()->destroy(object().root());
  gm.ChangeState(GameState::LEVELOUTOFTIME);
}

void LevelCrashMenuLocalize::onDestroy() {
  // HasInstance() comes first so that a teardown does not call on a manager that is gone.
  if (SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}

void LevelCrashMenuLocalize::registerType() {
  engine::registerComponent<LevelCrashMenuLocalize>("LevelCrashMenuLocalize", [](auto& b) {
    b.field("reviveBtn", &LevelCrashMenuLocalize::reviveBtn);
    b.method("bttnContinue", &LevelCrashMenuLocalize::bttnContinue);
    b.method("bttnRetry", &LevelCrashMenuLocalize::bttnRetry);
    b.method("btnRevive", &LevelCrashMenuLocalize::btnRevive);
  });
}
