// engine/core/Time.h — frame and physics-step time under one global time scale.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  static constexpr float kFixedStep = 0.02f;       // seconds of scaled time per physics step
  static constexpr float kMaxFrame = 1.0f / 3.0f;  // a longer frame (a stall) is clamped to this

  float timeScale = 1.0f;  // 0 paused, 0.2 slow, 3 fast, 1 normal
  float deltaTime = 0;     // scaled; the fixed step while physics steps run
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled game time since the world started
  double unscaledTime = 0;
  double fixedTime = 0;  // scaled time of the last physics step
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
