// menus/MainMenuEventListner.h — the main menu. So far only RefreshStatus, which a rewarded video
// calls after it unlocked a game mode; the menu's buttons and panels are still to come.
#pragma once

#include "engine/core/Component.h"

class MainMenuEventListner : public engine::Component {
 public:
  // Shows the mode buttons as the unlocked modes say.
  void RefreshStatus();

  static void registerType();
};
