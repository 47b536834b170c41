#include "hud/Timer.h"

#include "engine/data/TypeRegistry.h"

void Timer::registerType() {
  engine::registerComponent<Timer>("Timer", [](auto& b) {
    b.field("timeLeft", &Timer::timeLeft);
    b.field("stop", &Timer::stop);
  });
}
