/*
 * Adds warnings on top of what the level Timer displays, without changing the clock itself. A slip
 * arrives through the listener and only starts a countdown and a sound; lateUpdate() then runs
 * that countdown down, sounds the last seconds and redraws both texts.
 */
#include "hud/MonitorAlarm.h"

#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "hud/HeartBeat.h"
#include "hud/Timer.h"

void MonitorAlarm::start() {
  if (!timer) timer.reset(object().getComponent<Timer>());
  // The callback holds a Ref instead of this, so a call after the alarm is destroyed finds null
  // and does nothing.
  engine::Ref<MonitorAlarm> self(this);
  listener_ = Slips::addListener([self](SlipKind) {
    if (MonitorAlarm* m = self.get()) m->OnSlip();
  });
}

void MonitorAlarm::onDestroy() { Slips::removeListener(listener_); }

void MonitorAlarm::OnSlip() {
  const Timer* t = timer.get();
  if (t && t->clockStopped()) return;  // the work is done; nothing answers any more
  // A new slip restarts the countdown and does not add to it: two quick slips leave 3 seconds, not
  // 6.
  slipLeft_ = std::max(slipSeconds, 0.0f);
  SoundManager::Instance().PlaySoundEffect(alarmTick);
}

bool MonitorAlarm::Warning() const {
  const Timer* t = timer.get();
  return t && !t->stop && !t->clockStopped() && t->timeLeft <= warnSeconds;
}

// Sums the two extras and rounds once. With the defaults, 0.5 s of slip left gives 15 and 7.5 s on
// the clock gives 8 * 2.5 = 20, so 35 in all.
int MonitorAlarm::Extra() const {
  const Timer* t = timer.get();
  if (!t || t->clockStopped() || !t->hasPulse()) return 0;
  float extra = 0;
  // Held for most of its time, then easing off over the last second.
  if (slipLeft_ > 0) extra += static_cast<float>(slipBump) * std::min(1.0f, slipLeft_);
  if (!t->stop && t->timeLeft <= tickSeconds) extra += climbPerSecond * (tickSeconds - std::max(t->timeLeft, 0.0f));
  return static_cast<int>(std::lround(extra));
}

void MonitorAlarm::lateUpdate() {
  slipLeft_ = std::max(0.0f, slipLeft_ - world()->time().deltaTime);
  if (const Timer* t = timer.get(); t && !t->stop && !t->clockStopped()) {
    // Rounding up makes the tick fall as a second turns: from 10.02 to 9.98 the value drops from
    // 11 to 10 and the tick sounds. At 0 none does.
    const int whole = static_cast<int>(std::ceil(t->timeLeft));
    if (whole < lastWhole_ && t->timeLeft <= tickSeconds && t->timeLeft > 0)
      SoundManager::Instance().PlaySoundEffect(lastSecondsTick);
    lastWhole_ = whole;
  }
  showReadout();
  showClock();
}

void MonitorAlarm::showReadout() {
  const Timer* t = timer.get();
  engine::Text* rate = t ? t->bPM.get() : nullptr;
  if (!rate) return;
  // Text equal to written_ is our own sum and must not become the base. With base 80 and extra 35
  // showing 115, reading it back would give 150 on the next frame.
  if (rate->text != written_) base_ = HeartBeat::RateOf(rate->text);  // the Timer wrote a new number
  const int extra = Extra();
  // Taken only while untinted, or warnColor would be stored as the normal colour.
  if (!tinted_) rateColor_ = rate->color;
  if (extra > 0) {
    rate->setText(std::to_string(std::min(base_ + extra, HeartBeat::kMaxRate)));
    written_ = rate->text;
  } else if (!written_.empty()) {
    rate->setText(std::to_string(base_));
    written_.clear();
  }
  // Only a slip tints the readout; the climb of the last seconds alone does not.
  const bool tint = slipLeft_ > 0 && extra > 0;
  if (tint != tinted_) rate->color = tint ? warnColor : rateColor_;
  tinted_ = tint;
}

void MonitorAlarm::showClock() {
  const Timer* t = timer.get();
  engine::Text* clock = t ? t->timerText.get() : nullptr;
  if (!clock) return;
  engine::SceneObject& o = clock->object();
  // The resting scale and colour are saved once, before the first change, so the swell multiplies
  // the same base and cannot build up.
  if (!clockRestSaved_) {
    clockRest_ = o.transform().scale;
    clockColor_ = clock->color;
    clockRestSaved_ = true;
  }
  // Red once the last stretch begins, and red it stays on a clock stopped inside it.
  const bool red = t->timeLeft <= warnSeconds && (!t->stop || t->clockStopped() || t->timeLeft <= 0);
  clock->color = red ? warnColor : clockColor_;
  float s = 1;
  if (Warning()) {
    // A swell as each second turns, settling over a fifth of a second.
    const float frac = t->timeLeft - std::floor(t->timeLeft);
    // At 12.9 s left the fraction 0.9 gives half the swell, a scale of 1.06; at 12.8 and below it
    // is back to 1.
    s = 1 + pulseScale * std::max(0.0f, (frac - 0.8f) / 0.2f);
  }
  o.transform().scale = {clockRest_.x * s, clockRest_.y * s, clockRest_.z};
}

void MonitorAlarm::registerType() {
  engine::registerComponent<MonitorAlarm>("MonitorAlarm", [](auto& b) {
    b.field("timer", &MonitorAlarm::timer);
    b.field("alarmTick", &MonitorAlarm::alarmTick);
    b.field("lastSecondsTick", &MonitorAlarm::lastSecondsTick);
    b.field("warnSeconds", &MonitorAlarm::warnSeconds);
    b.field("tickSeconds", &MonitorAlarm::tickSeconds);
    b.field("slipSeconds", &MonitorAlarm::slipSeconds);
    b.field("slipBump", &MonitorAlarm::slipBump);
    b.field("climbPerSecond", &MonitorAlarm::climbPerSecond);
    b.field("pulseScale", &MonitorAlarm::pulseScale);
    b.field("warnColor", &MonitorAlarm::warnColor);
    b.method("OnSlip", &MonitorAlarm::OnSlip);
  });
}
