/*
 * Sounds the click through GameManager, then leaves the move to MenuManager.
 */
#include "menus/MenuRouteButtons.h"

#include "engine/data/TypeRegistry.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"

void MenuRouteButtons::ShowLevelSelection() {
  playClickState();
  MenuManager& menus = MenuManager::Instance();
  // The reload keeps the index, so ChangeState() then reads the state from the name of the entry
  // just rebuilt.
  menus.ReloadCurrentMenu();
  menus.ChangeState();
}

void MenuRouteButtons::SwitchPreviousMenu() {
  playClickState();
  MenuManager::Instance().SwitchPreviousMenu();
}

void MenuRouteButtons::registerType() {
  engine::registerComponent<MenuRouteButtons>("MenuRouteButtons", [](auto& b) {
    b.method("ShowLevelSelection", &MenuRouteButtons::ShowLevelSelection);
    b.method("SwitchPreviousMenu", &MenuRouteButtons::SwitchPreviousMenu);
  });
}
