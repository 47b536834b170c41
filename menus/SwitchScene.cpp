/*
 * Puts the time scale back to 1 first, then has MenuManager build its menus and SoundManager play,
 * all within start.
 */
#include "menus/SwitchScene.h"

#include "core/SoundManager.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/MenuManager.h"

void SwitchScene::start() {
  world()->setTimeScale(1);
  MenuManager::Instance().StartNewMenus();
  SoundManager::Instance().PlaySound();
}

void SwitchScene::registerType() {
  engine::registerComponent<SwitchScene>("SwitchScene", [](auto&) {});
}
