#include "hud/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "core/ModeRules.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace {
long roundHalfUp(float v) { return static_cast<long>(std::floor(static_cast<double>(v) + 0.5)); }
}  // namespace

std::string Timer::FormatClock(float m, float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, " %02ld:%02ld", roundHalfUp(m), roundHalfUp(s));
  return buf;
}

void Timer::start() {
  GameManager::Instance().CPShown = false;
  begun_ = true;
  timeStarter = timeLeft;
  if (!hasPulse()) ShowNoPulse();  // a heart stopped from the start shows its flat line
  if (!clockStopped_ && hasPulse()) startRoutine(AnimPlayDelayBeat());
  // A period of zero or less would ask for the refresh as often as the engine allows.
  if (!(BPM_Rate > 0)) {
    engine::Log::warn("Timer: BPM_Rate " + std::to_string(BPM_Rate) + " on " + object().path() +
                      "; refreshing every 1 s");
    BPM_Rate = 1;
  }
  scheduleRepeating("BPM", kFirstBPMDelay, BPM_Rate);
}

void Timer::update() {
  if (stop) return;
  if (!moderules::hasClock()) {
    showNoClock();
    return;
  }
  timeLeft -= world()->time().deltaTime * moderules::clockSpeed();
  // A zero starting time would make the fill meaningless; show it empty.
  if (engine::Image* fill = beatImage.get()) fill->fillAmount = timeStarter > 0 ? timeLeft / timeStarter : 0;
  minutes = std::floor(timeLeft / 60);
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);  // 59.7 must not print as 60
  if (minutes < 0 && moderules::countsOvertime()) {
    showOvertime();
    return;
  }
  if (minutes < 0) {
    // Time-up, once: `stop` is set before the state changes so no later frame repeats it.
    stop = true;
    minutes = 0;
    seconds = 0;
    GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::CRASHED);
  }
  if (engine::Text* t = timerText.get()) t->setText(FormatClock(minutes, seconds));
}

// A mode without a clock: the countdown never runs, the display says so and the readout stays
// calm (the time left stays at the start).
void Timer::showNoClock() {
  timeLeft = timeStarter;
  if (engine::Image* fill = beatImage.get()) fill->fillAmount = 1;
  if (engine::Text* t = timerText.get()) t->setText(kNoClockText);
}

// Past 0:00 in a mode that cannot fail: the clock counts the time over, in its own colour.
void Timer::showOvertime() {
  if (engine::Image* fill = beatImage.get()) fill->fillAmount = 0;
  const float over = -timeLeft;
  minutes = std::floor(over / 60);
  seconds = std::min(std::fmod(over, 60.0f), 59.0f);
  if (engine::Text* t = timerText.get()) {
    // "+0:12": no wider than the counting clock, so it keeps clear of the readout beside it.
    char buf[32];
    std::snprintf(buf, sizeof buf, "+%ld:%02ld", roundHalfUp(minutes), roundHalfUp(seconds));
    t->setText(buf);
    t->color = overtimeColor;
  }
}

bool Timer::inOvertime() const { return timeLeft < 0 && moderules::countsOvertime(); }

void Timer::startTimer(float from) {
  stop = false;
  timeLeft = from;
}

void Timer::onClickPauseButton() {
  // Pausing outside play (the loading screen still up, a result popup open) would freeze the
  // scaled-time calls that bring the game back, so the button only pauses a running operation.
  GameManager& gm = GameManager::Instance();
  if (gm.currentGameState != GameState::GAMEPLAY) return;
  engine::Log::info("Pause Game");
  world()->setTimeScale(0);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::PAUSED);
}

void Timer::Stop_Timer() {
  if (isScheduled("BPM")) cancelScheduled("BPM");
}

void Timer::BPM() {
  const float t = timeLeft;
  const float half = timeStarter * 0.5f;
  engine::Random& rnd = world()->random();
  int rate = 0;
  if (t > half)
    rate = rnd.range(70, 90);
  else if (t > 15 && t < half)
    rate = rnd.range(20, 50);
  else
    rate = rnd.range(0, 5);
  if (!hasPulse()) rate = 0;
  if (engine::Text* label = bPM.get()) label->setText(std::to_string(rate));
}

engine::Routine Timer::AnimPlayDelayBeat() {
  // With no frames there is nothing to loop; a looping empty list would never wait.
  // One routine loops for the whole level (a new one per beat would allocate every beat).
  while (!clockStopped_ && hasPulse()) {
    if (beatSprites.empty()) co_return;
    for (size_t i = 0; i < beatSprites.size(); ++i) {
      // A stopped clock or a heart without a pulse has set the trace it keeps.
      if (clockStopped_ || !hasPulse()) co_return;
      showBeatFrame(beatSprites[i]);
      co_await engine::Wait(kBeatFrameTime);
    }
  }
}

void Timer::showBeatFrame(const engine::SpriteRef& sprite) {
  if (engine::Image* img = beatAnim.get()) img->sprite = sprite;
}

void Timer::StopClock() {
  if (clockStopped_) return;
  clockStopped_ = true;
  stop = true;
  Stop_Timer();
  engine::Log::info("Clock stopped at " + FormatClock(minutes, seconds));
  // The trace settles on one whole beat (or stays flat if the heart has not come back).
  if (hasPulse() && !beatSprites.empty()) showBeatFrame(beatSprites.back());
}

void Timer::ShowNoPulse() {
  pulse_ = false;
  if (engine::Text* label = bPM.get()) label->setText("0");
  if (!flatLine.path.empty()) showBeatFrame(flatLine);
}

void Timer::ShowPulse() {
  if (hasPulse()) return;
  pulse_ = true;
  // A heart that has just come back beats strongly, whatever the clock says.
  if (engine::Text* label = bPM.get()) label->setText(std::to_string(world()->random().range(70, 90)));
  if (clockStopped_) {
    if (!beatSprites.empty()) showBeatFrame(beatSprites.back());
  } else if (begun_) {
    startRoutine(AnimPlayDelayBeat());
  }
}

void Timer::registerType() {
  engine::registerComponent<Timer>("Timer", [](auto& b) {
    b.field("bPM", &Timer::bPM);
    b.field("beatImage", &Timer::beatImage);
    b.field("beatAnim", &Timer::beatAnim);
    b.field("beatSprites", &Timer::beatSprites);
    b.field("timeLeft", &Timer::timeLeft);
    b.field("stop", &Timer::stop);
    b.field("BPM_Rate", &Timer::BPM_Rate);
    b.field("minutes", &Timer::minutes);
    b.field("seconds", &Timer::seconds);
    b.field("timerText", &Timer::timerText);
    b.field("timeStarter", &Timer::timeStarter);
    b.field("flatLine", &Timer::flatLine);
    b.field("overtimeColor", &Timer::overtimeColor);
    b.field("pulseAtStart", &Timer::pulseAtStart);
    b.method("startTimer", &Timer::startTimer);
    b.method("onClickPauseButton", &Timer::onClickPauseButton);
    b.method("Stop_Timer", &Timer::Stop_Timer);
    b.method("BPM", &Timer::BPM);
    b.method("StopClock", &Timer::StopClock);
    b.method("ShowNoPulse", &Timer::ShowNoPulse);
    b.method("ShowPulse", &Timer::ShowPulse);
  });
}
