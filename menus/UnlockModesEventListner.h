// menus/UnlockModesEventListner.h — the unlock-modes popup ("MenusNew/SubMenusNew/UnlockModes").
// The main menu sets the class-wide `mode` before it opens the popup; a finished rewarded video
// (requested by the watch button's own binding) unlocks that mode in GameManager. Cancel returns
// to the state before the popup. The popup names the mode it offers, and its wording follows
// that mode (Free has its own, as it opens together with Kids). A line says what the mode does.
#pragma once

#include <string>

#include "core/Constants.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class UnlockModesEventListner : public engine::Component {
 public:
  static inline GAME_MODE mode = GAME_MODE::NORMAL;  // the mode the popup offers to unlock
  engine::Ref<engine::SceneObject> label_free;
  engine::Ref<engine::SceneObject> label_career;
  engine::Ref<engine::Text> titleText;    // "Unlock Fun mode"
  engine::Ref<engine::Text> summaryText;  // what the mode does, before the video is paid

  // The name a player reads for a mode: "Normal", "Invincible", "Fun", "Kids", "Free".
  static std::string modeName(GAME_MODE m);

  void start() override;
  void onClickCancel();
  void onClickWatchVideo() {}
  void onClickUnlockMode() {}

  static void registerType();
};
