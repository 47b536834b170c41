// hud/HandedLayout.h — puts its object on the player's side. For a left-handed player, as the
// object wakes: with `mirror` its placement is mirrored left to right (engine Transform::mirrorX),
// so the side tray sits on the left edge and slides out to the left, and the level code that
// slides it keeps its numbers; then `leftHandedShift` is added to its anchored x (read in the
// mirrored sense when mirrored), to make room beside the tray. The timer display and the task
// message box swap sides with the tray; the dialogue panel keeps the bottom left and moves
// right by the tray's width. Right-handed play leaves the object as its template has it.
// The setting is read when the object wakes: a level loaded after a change takes it.
#pragma once

#include "engine/core/Component.h"

class HandedLayout : public engine::Component {
 public:
  bool mirror = true;
  float leftHandedShift = 0;

  void awake() override;

  static void registerType();
};
