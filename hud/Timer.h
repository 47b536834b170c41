// hud/Timer.h — the level clock on the in-level timer display. It counts the remaining seconds
// down every frame on scaled time, shows them as " 04:59", drains a fill picture, loops a
// heartbeat picture and refreshes a heart-rate readout through the repeating call "BPM". When the
// time is used up it ends the level as failed (CRASHED), once. It also carries the display's own
// pause button.
//
// The starting time is configuration (`timeLeft` before the first frame); the countdown runs only
// while `stop` is false. The component sits on the timer display, which stays hidden until the
// intro is dismissed, so its first frame is the level's real start.
//
// Beyond the countdown: once the operation's last task has ended the whole display stops
// (StopClock: countdown, readout and heartbeat, the trace left on a whole beat), so nothing after
// the work can fail it or cost a star. During a cardiac arrest the readout shows no pulse and a
// flat line (ShowNoPulse) until the heart beats again (ShowPulse). A level whose patient arrives
// with a stopped heart says so with `pulseAtStart` false: there is no pulse from the level's load
// (what the room's wall monitor reads during the intro, hud/WallMonitor) until ShowPulse.
//
// The game mode (core/ModeRules) sets the pace: a mode without a clock shows kNoClockText and
// never counts; Fun counts 1.5 s a second; Invincible goes on past 0:00 as "+0:12" overtime in
// `overtimeColor` instead of failing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Timer : public engine::Component {
 public:
  engine::Ref<engine::Text> bPM;               // heart-rate readout
  engine::Ref<engine::Image> beatImage;        // fill = time left / starting time
  engine::Ref<engine::Image> beatAnim;         // heartbeat picture
  std::vector<engine::SpriteRef> beatSprites;  // heartbeat frames, in order
  float timeLeft = 300;                        // seconds
  bool stop = true;                            // while true the countdown is halted
  float BPM_Rate = 1;                          // seconds between heart-rate refreshes
  float minutes = 0;
  float seconds = 0;
  engine::Ref<engine::Text> timerText;                    // the clock display
  float timeStarter = 0;                                  // timeLeft as it was before the first frame
  engine::SpriteRef flatLine;                             // the trace while there is no pulse
  engine::Color overtimeColor{0.62f, 0.827f, 0.949f, 1};  // the clock's text past 0:00 (sky light)
  bool pulseAtStart = true;                               // false: the heart has stopped before the level begins

  static constexpr float kBeatFrameTime = 0.04f;
  static constexpr float kFirstBPMDelay = 1.0f;
  static constexpr const char* kNoClockText = " --:--";

  void start() override;
  void update() override;

  void startTimer(float from);
  void onClickPauseButton();
  void Stop_Timer();
  void BPM();
  engine::Routine AnimPlayDelayBeat();
  void StopClock();
  void ShowNoPulse();
  void ShowPulse();
  // Past 0:00 in a mode that counts overtime.
  bool inOvertime() const;

  // " 04:59": minutes and seconds as whole numbers of at least two digits, halves rounded up.
  static std::string FormatClock(float minutes, float seconds);

  // For what the display adds beside the clock (hud/MonitorAlarm).
  bool clockStopped() const { return clockStopped_; }
  bool hasPulse() const { return pulse_.value_or(pulseAtStart); }

  static void registerType();

 private:
  bool clockStopped_ = false;
  std::optional<bool> pulse_;  // set by ShowPulse and ShowNoPulse; until then pulseAtStart holds
  bool begun_ = false;         // start() has run

  void showBeatFrame(const engine::SpriteRef& sprite);
  void showNoClock();
  void showOvertime();
};
