#include "hud/PauseScreen.h"

#include "core/UserPrefs.h"
#include "menus/SubMenusManager.h"

bool PauseScreen::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void PauseScreen::chooseScheme(ControlScheme scheme) {
  UserPrefs::accelerometerFactor = static_cast<int>(scheme);
  schemeChosen(scheme);
}

void PauseScreen::onDestroy() {
  closing();
  // Only managers still alive: a screen torn down with the world makes none.
  if (SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}
