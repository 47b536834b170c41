/*
 * Runs the registration of the menu classes one after another, which puts each into the type
 * registry under its name together with the fields and methods it binds. A new menu component
 * needs its include and its own line in this function, or the registry will not know it from here.
 */
#include "menus/MenuTypes.h"

#include "engine/data/TypeRegistry.h"
#include "menus/AllOperationsDone.h"
#include "menus/CarouselEventListenerNew.h"
#include "menus/CoinBalance.h"
#include "menus/CoinsDetail.h"
#include "menus/EpisodeLevelStatus.h"
#include "menus/LevelSelectionMenuListnerNew.h"
#include "menus/LevelSelectionMenuManager.h"
#include "menus/LoadingMenuEventListner.h"
#include "menus/MainMenuEventListner.h"
#include "menus/MenuManager.h"
#include "menus/MenuRouteButtons.h"
#include "menus/NewEpisodeUnlocked.h"
#include "menus/FailureNotice.h"
#include "menus/PopupButtons.h"
#include "menus/SubMenusManager.h"
#include "menus/SwitchScene.h"
#include "menus/UnlockLevelMenuLocalize.h"
#include "menus/UnlockModesEventListner.h"
#include "menus/playMovie.h"

// One line per class; each class's registerType lists its fields and methods.
void registerMenuTypes() {
  SubMenusManager::registerType();
  MenuManager::registerType();
  playMovie::registerType();
  LoadingMenuEventListner::registerType();
  SwitchScene::registerType();
  MainMenuEventListner::registerType();
  AllOperationsDone::registerType();
  UnlockModesEventListner::registerType();
  CarouselEventListenerNew::registerType();
  EpisodeLevelStatus::registerType();
  NewEpisodeUnlocked::registerType();
  // Registered directly as a plain record, not as a component, and with no fields listed, so the
  // registry knows the name and nothing inside it.
  engine::registerRecord<CoinsDetail>("CoinsDetail", [](auto&) {});
  LevelSelectionMenuListnerNew::registerType();
  LevelSelectionMenuManager::registerType();
  UnlockLevelMenuLocalize::registerType();
  FailureNotice::registerType();
  PopupButtons::registerType();
  MenuRouteButtons::registerType();
  CoinBalance::registerType();
}
