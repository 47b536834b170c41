// effects/TweenPosRot.h — a designer's tween: moves (anchored position), rotates and scales a rect
// to configured end values over `animTime`, each with its own loop behaviour, all at once. The
// target is `gObject`, else the object itself. Plays at start unless told not to (then bind
// PlayTween). Repeat and ping-pong loop for as long as the object lives.
// Dependencies: engine/core, engine/tween.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

class TweenPosRot : public engine::Component {
 public:
  bool isPlayAtStart = true;
  bool isToRotate = false;
  bool isToMove = false;
  bool isToScale = false;
  engine::Ref<engine::SceneObject> gObject;
  engine::Vec3 finalPosition;
  engine::Vec3 finalRotation;
  engine::Vec3 finalScale{1, 1, 1};
  float animTime = 1;
  engine::TweenLoop PositionTweenType = engine::TweenLoop::Once;
  engine::TweenLoop RotationTweenType = engine::TweenLoop::Once;
  engine::TweenLoop ScaleTweenType = engine::TweenLoop::Once;

  void start() override {
    if (isPlayAtStart) PlayTween();
  }
  void PlayTween();

  static void registerType();
};
