#include "menus/MenuTypes.h"

#include "menus/LevelSelectionMenuListnerNew.h"
#include "menus/MainMenuEventListner.h"
#include "menus/SubMenusManager.h"
#include "menus/UnlockModesEventListner.h"

// One line per class; each class's registerType lists its fields and methods.
void registerMenuTypes() {
  SubMenusManager::registerType();
  LevelSelectionMenuListnerNew::registerType();
  MainMenuEventListner::registerType();
  UnlockModesEventListner::registerType();
}
