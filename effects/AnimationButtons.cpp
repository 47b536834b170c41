/*
 * Two methods keep a scale tween going by scheduling each other: the growing half books the
 * shrinking half for kHalfBeat later, and that one books the growing half again, so no step here
 * ends the cycle.
 */
#include "effects/AnimationButtons.h"

#include "effects/WholePixelScale.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

void AnimationButtons::lateUpdate() { snapScaleToWholePixels(object()); }

void AnimationButtons::playFadOutAnim() {
  engine::tween::scale(object(), {1.1f, 1.1f, 1}, kHalfBeat).setEase(engine::Ease::OutElastic);
  schedule("playFadInAnim", kHalfBeat);
}

void AnimationButtons::playFadInAnim() {
  engine::tween::scale(object(), {0.9f, 0.9f, 1}, kHalfBeat).setEase(engine::Ease::OutElastic);
  schedule("playFadOutAnim", kHalfBeat);
}

void AnimationButtons::registerType() {
  engine::registerComponent<AnimationButtons>("AnimationButtons", [](auto& b) {
    // These strings are the ones given to schedule above; rename them together.
    b.method("playFadOutAnim", &AnimationButtons::playFadOutAnim);
    b.method("playFadInAnim", &AnimationButtons::playFadInAnim);
  });
}
