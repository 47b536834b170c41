// engine/tween/Ease.h — the easing curves of tweens, evaluated by the tweeny library's easing
// functions. Every curve runs from 0 at the start to exactly 1 at the end (elastic and back
// overshoot on the way). Templates name them as registered in registerTweenTypes ("OutSine").
// Dependencies: tweeny (easing only; timing, delays and loops are the TweenSystem's).
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBack) + 1;

// The eased fraction for the linear fraction t (clamped to 0..1): 0 at t <= 0, 1 at t >= 1.
// An unknown value counts as Linear.
float easeValue(Ease e, float t);
// The registered name ("InOutCirc"), or "Linear" for an unknown value.
const char* easeName(Ease e);

}  // namespace engine
