// effects/SpriteAnimator.h — plays a list of sprites once on its own object's image (0.01 s a
// frame), switching `AnimatingObject` on first, and raises OnAnimationFinished at the end. A play
// asked for while one runs is ignored. Hidden mid-play, it stops and may be played again.
// Dependencies: engine/core, engine/ui (Image, SpriteAnimation), surgery/Tasks.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "surgery/Tasks.h"

class SpriteAnimator : public engine::Component {
 public:
  static constexpr float kFrameTime = 0.01f;

  engine::Ref<engine::Image> AnimatingObject;
  std::vector<engine::SpriteRef> AnimSprites;
  CutAndWoundEvent OnAnimationFinished;
  bool isAnimationPlaying = false;

  void PlayAnimation();
  void PlayOtherAnimation();
  // A hidden object's routine has stopped: the next play must not be refused.
  void onDisable() override { isAnimationPlaying = false; }

  static void registerType();

 private:
  engine::Routine play();
};
