// tests/game/HeardSounds.h — what the null audio backend recorded, counted the way the tests
// ask "was it heard, and how often".
#pragma once

#include <string_view>

#include "engine/audio/AudioSystem.h"

// How often `clip` was started as a one-shot.
inline int oneShotsOf(const engine::AudioSystem& audio, std::string_view clip) {
  int n = 0;
  for (auto& a : audio.activity()) n += a.kind == engine::AudioActivity::Kind::OneShot && a.clip == clip;
  return n;
}
