// menus/MenuRouteButtons.h — buttons of a menu that only move through the menu sequence: the
// screen shown after a skipped level leads to the level selection or back to the main menu.
#pragma once

#include "engine/core/Component.h"

class MenuRouteButtons : public engine::Component {
 public:
  // The level selection in place of this menu (same step of the sequence), in its state.
  void ShowLevelSelection();
  void SwitchPreviousMenu();

  static void registerType();
};
