// hud/Timer.h — the level timer on the in-level timer display. So far only the remaining time
// and the `stop` flag that halts the countdown (the level end sets it); the countdown, the
// heartbeat and the heart-rate readout are still to come.
#pragma once

#include "engine/core/Component.h"

class Timer : public engine::Component {
 public:
  float timeLeft = 300;  // seconds
  bool stop = true;      // while true the countdown is halted

  static void registerType();
};
