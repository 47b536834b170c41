// menus/UnlockModesEventListner.h — the unlock-modes popup. So far only the class-wide `mode`
// that the main menu sets before it opens the popup and a finished rewarded video reads; the
// popup's labels and buttons are still to come.
#pragma once

#include "core/Constants.h"
#include "engine/core/Component.h"

class UnlockModesEventListner : public engine::Component {
 public:
  static inline GAME_MODE mode = GAME_MODE::NORMAL;  // the mode the popup offers to unlock

  static void registerType();
};
