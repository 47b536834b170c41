/*
 * Adds to the fill of the Image beside it each frame, so the bar fills over and over.
 */
#include "surgery/LoopFillingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void LoopFillingBar::awake() { image.reset(object().getComponent<engine::Image>()); }

void LoopFillingBar::update() {
  if (!image) return;
  const float grown = std::min(1.0f,
                               image->fillAmount + Animation_Rate * static_cast<float>(world()->time().deltaTime));
  // fmod leaves values below 1 alone and turns exactly 1 into 0; the min above drops any
  // overshoot.
  image->fillAmount = std::fmod(grown, 1.0f);
}

void LoopFillingBar::registerType() {
  engine::registerComponent<LoopFillingBar>("LoopFillingBar", [](auto& b) {
    b.field("Animation_Rate", &LoopFillingBar::Animation_Rate);
  });
}
