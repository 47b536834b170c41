/*
 * Keeps the HUD off and turns the first No into a stored preference, a return to the state before
 * the popup, and the popup's removal.
 */
#include "hud/LevelEnjoyMenuEventListner.h"

#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/SubMenusManager.h"

void LevelEnjoyMenuEventListner::start() { SubMenusManager::Instance().DisableHud(); }

void LevelEnjoyMenuEventListner::onClickNo() {
  if (answered_) return;
  answered_ = true;
  UserPrefs::RateUsNeverClicked = true;
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, gm.previousGameState);
  // Destroys the root, not just this object, so the whole popup goes with it.
  world()->destroy(object().root());
}

void LevelEnjoyMenuEventListner::registerType() {
  engine::registerComponent<LevelEnjoyMenuEventListner>("LevelEnjoyMenuEventListner", [](auto& b) {
    b.method("onClickYes", &LevelEnjoyMenuEventListner::onClickYes);
    b.method("onClickNo", &LevelEnjoyMenuEventListner::onClickNo);
  });
}
