// hud/HandedLayout.h — puts its object on the player's side: for a left-handed player the
// object's placement is mirrored left to right (engine Transform::mirrorX), so the side tray sits
// on the left edge and slides out to the left, and the panels that share the screen with it (the
// dialogue panel) move to the other side. The level code that slides the tray keeps its numbers.
// The setting is read when the object wakes: a level loaded after a change takes it.
#pragma once

#include "engine/core/Component.h"

class HandedLayout : public engine::Component {
 public:
  void awake() override;

  static void registerType();
};
