/*
 * Maps a linear fraction to an eased one through a constant table of function pointers, indexed by
 * the Ease value. easeValue settles both ends itself and asks the curve only for fractions
 * strictly between 0 and 1. It shares entryOf with easeName, so a value outside the enum gets
 * Linear's curve and Linear's name alike.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <tweeny/easing.h>

namespace engine {

namespace {

using Curve = float (*)(float);

// Each curve is tweeny's from 0 to 1. Curves are affine in their start and end, so one 0..1 curve
// serves every component of a vector; it also avoids tweeny's bounce in-out, which only works for
// a start of 0.
template <class E>
constexpr Curve curve(const E&) {
  // The parameter serves only to deduce E; the lambda captures nothing, so it converts to a plain
  // function pointer.
  return [](float t) { return E::run(t, 0.0f, 1.0f); };
}

struct Entry {
  const char* name;
  Curve fn;
};

using tweeny::easing;
// Rows must stand in the order of the Ease enum, since the enum value is the index. Too many rows
// fail to compile, but too few leave null entries at the end.
const Entry kCurves[kEaseCount] = {
    {"Linear", curve(easing::linear)},
    {"InQuad", curve(easing::quadraticIn)},
    {"OutQuad", curve(easing::quadraticOut)},
    {"InOutQuad", curve(easing::quadraticInOut)},
    {"InCubic", curve(easing::cubicIn)},
    {"OutCubic", curve(easing::cubicOut)},
    {"InOutCubic", curve(easing::cubicInOut)},
    {"InQuart", curve(easing::quarticIn)},
    {"OutQuart", curve(easing::quarticOut)},
    {"InOutQuart", curve(easing::quarticInOut)},
    {"InQuint", curve(easing::quinticIn)},
    {"OutQuint", curve(easing::quinticOut)},
    {"InOutQuint", curve(easing::quinticInOut)},
    {"InSine", curve(easing::sinusoidalIn)},
    {"OutSine", curve(easing::sinusoidalOut)},
    {"InOutSine", curve(easing::sinusoidalInOut)},
    {"InExpo", curve(easing::exponentialIn)},
    {"OutExpo", curve(easing::exponentialOut)},
    {"InOutExpo", curve(easing::exponentialInOut)},
    {"InCirc", curve(easing::circularIn)},
    {"OutCirc", curve(easing::circularOut)},
    {"InOutCirc", curve(easing::circularInOut)},
    {"InBounce", curve(easing::bounceIn)},
    {"OutBounce", curve(easing::bounceOut)},
    {"InOutBounce", curve(easing::bounceInOut)},
    {"InElastic", curve(easing::elasticIn)},
    {"OutElastic", curve(easing::elasticOut)},
    {"InOutElastic", curve(easing::elasticInOut)},
    {"InBack", curve(easing::backIn)},
    {"OutBack", curve(easing::backOut)},
    {"InOutBack", curve(easing::backInOut)},
};

const Entry& entryOf(Ease e) {
  int i = static_cast<int>(e);
  return kCurves[(i >= 0 && i < kEaseCount) ? i : 0];
}

}  // namespace

float easeValue(Ease e, float t) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  float v = entryOf(e).fn(t);
  // Should a curve yield infinity or NaN, the linear fraction stands in, so it never reaches the
  // tweened value.
  return std::isfinite(v) ? v : t;
}

const char* easeName(Ease e) { return entryOf(e).name; }

}  // namespace engine
