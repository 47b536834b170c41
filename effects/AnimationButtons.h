// effects/AnimationButtons.h — a button that breathes: it grows to 1.1 and shrinks to 0.9 with an
// elastic ease, half a second each way, for as long as it lives. Draws the eye to the next tap.
// Dependencies: engine/core, engine/tween.
#pragma once

#include "engine/core/Component.h"

class AnimationButtons : public engine::Component {
 public:
  static constexpr float kHalfBeat = 0.5f;

  void start() override { playFadOutAnim(); }
  void playFadOutAnim();
  void playFadInAnim();

  static void registerType();
};
