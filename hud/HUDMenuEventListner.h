// hud/HUDMenuEventListner.h — the in-level HUD. So far only its own level clock value, which the
// out-of-time screen replaces through GameManager::AddTime, and its when-enabled behaviour, which
// the result popups re-run through SubMenusManager::EnableHud. The rest of the HUD (pause,
// fast-forward, tutorials, dialogue, mini-games, activity timers) is still to come.
#pragma once

#include "engine/core/Component.h"

class HUDMenuEventListner : public engine::Component {
 public:
  float time = 0;  // the HUD's level clock value, seconds

  // Replaces the clock value; nothing is added to what is left.
  void AddTime(float Time) { time = Time; }

  static void registerType();
};
