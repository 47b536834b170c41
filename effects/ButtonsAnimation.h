// effects/ButtonsAnimation.h — a button whose size pulses to 1.1 times and back (500 times), and,
// on an object named "ImageAnim" only, an image that fills in ten steps of 0.1 s and starts again
// empty: a "tap here" sweep on a picture that shares the component with plain buttons.
// Dependencies: engine/core, engine/ui, engine/tween.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ButtonsAnimation : public engine::Component {
 public:
  static constexpr const char* kFillName = "ImageAnim";
  static constexpr float kStep = 0.1f;
  static constexpr int kPulses = 500;

  engine::Ref<engine::SceneObject> mainButton;

  void start() override;
  void ImageAnim();

  static void registerType();
};
