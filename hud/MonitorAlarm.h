// hud/MonitorAlarm.h — the timer display's answer to pressure. It sits beside the level `Timer`
// and only adds to what that shows:
// - every slip of the player (core/Slips) bumps the heart-rate readout up by `slipBump` beats
//   (and tints it) for `slipSeconds`, and plays the monitor's alarm tick;
// - in the last `warnSeconds` the clock turns `warnColor` and swells as each second turns;
// - in the last `tickSeconds` a tick sounds each second and the readout climbs by `climbPerSecond`
//   beats for every second gone.
// The readout's own number still comes from the Timer's refresh: this writes that number plus
// the extra while an extra applies, and hands the readout back when it ends. A stopped clock (the
// operation done) or a heart with no pulse gets no extra; on game time, so a pause holds it all.
// Dependencies: core/Slips, core/SoundManager, hud/Timer, engine/core, engine/ui.
#pragma once

#include <string>

#include "core/Slips.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRefs.h"

class Timer;

class MonitorAlarm : public engine::Component {
 public:
  engine::Ref<Timer> timer;
  engine::ClipRef alarmTick;        // a slip
  engine::ClipRef lastSecondsTick;  // each of the last seconds
  float warnSeconds = 30;
  float tickSeconds = 10;
  float slipSeconds = 3;
  int slipBump = 30;
  float climbPerSecond = 8;
  float pulseScale = 0.12f;
  engine::Color warnColor{1.0f, 0.36f, 0.33f, 1};

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

  // Answers one slip (bound to the Slips listener; callable from data too).
  void OnSlip();
  // The beats added to the readout now (0 when none).
  int Extra() const;
  // The clock shows the warning: the clock runs and no more than warnSeconds remain.
  bool Warning() const;

  static void registerType();

 private:
  void showReadout();
  void showClock();

  int listener_ = 0;
  float slipLeft_ = 0;
  int lastWhole_ = 1 << 30;  // whole seconds left at the last tick check
  int base_ = 0;             // the Timer's own number
  std::string written_;      // what we last wrote into the readout
  bool clockRestSaved_ = false;
  engine::Vec3 clockRest_{1, 1, 1};
  engine::Color clockColor_, rateColor_;
  bool tinted_ = false;
};
