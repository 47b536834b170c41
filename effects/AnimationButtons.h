// effects/AnimationButtons.h — a button that breathes: it grows to 1.1 and shrinks to 0.9 with an
// elastic ease, half a second each way, for as long as it lives. Draws the eye to the next tap.
// Its width on screen moves in whole pixels (WholePixelScale.h), so a frame in which the breath
// moves less than a pixel draws nothing.
// Dependencies: engine/core, engine/tween, WholePixelScale.
#pragma once

#include "engine/core/Component.h"

class AnimationButtons : public engine::Component {
 public:
  static constexpr float kHalfBeat = 0.5f;

  void start() override { playFadOutAnim(); }
  void lateUpdate() override;  // after the frame's tweens
  void playFadOutAnim();
  void playFadInAnim();

  static void registerType();
};
