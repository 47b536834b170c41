// menus/LevelSelectionMenuListnerNew.h — one level button of the level selection. So far only
// RefreshStatus, which a rewarded video calls after it opened a level; the button's looks,
// selection and play are still to come.
#pragma once

#include "engine/core/Component.h"

class LevelSelectionMenuListnerNew : public engine::Component {
 public:
  // Shows the lock overlay and done mark for the current unlocked level count.
  void RefreshStatus();

  static void registerType();
};
