// hud/WallMonitor.h — the monitor on the operating room's wall agrees with the patient's heart.
// The room's picture shows a heartbeat on it; this component's image (on the backdrop, over that
// screen: a fibrillating trace) is drawn only while the level's timer display has no pulse (a
// cardiac arrest: from the level's load when the patient arrives so, through the intro, until the
// shock brings the heart back; hud/Timer). The backdrop outlives the levels, so it follows
// whichever level timer is up, and with none the heartbeat shows. The image is switched only when
// the heart changes.
// Dependencies: hud/HUDManager, hud/Timer, engine/core, engine/ui (Image).
#pragma once

#include "engine/core/Component.h"

class WallMonitor : public engine::Component {
 public:
  void onEnable() override;
  void update() override;

  // Whether the level on show has a heartbeat (no level timer: yes).
  static bool HeartBeating();

  static void registerType();

 private:
  void show(bool beating);
  int shown_ = -1;  // 1 beating, 0 not, -1 not yet shown
};
