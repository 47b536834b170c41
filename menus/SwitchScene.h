// menus/SwitchScene.h — sits in the menus scene that is loaded when a level is left. When the
// scene starts it undoes a pause, rebuilds the menu of the current game state and replays the
// current sound state (usually the click of the button that left the level).
#pragma once

#include "engine/core/Component.h"

class SwitchScene : public engine::Component {
 public:
  void start() override;
  static void registerType();
};
