// effects/SpriteFade.h — fades an image's alpha (colour kept) out to 0, in to 1, or towards a
// value, over `TimeToFade` seconds, one step per frame at the frame's end, the first step at once.
// A fade-out may wait for another fader's fade-out first (looking every 0.2 s) and reports its
// end on the step after the alpha reached 0. `timePassed` is never reset, so a second fade on the
// same component reaches its end value in its first step; two fades at once both step.
// Dependencies: engine/core, engine/ui (Image), surgery/Tasks (CutAndWoundEvent).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "surgery/Tasks.h"

class SpriteFade : public engine::Component {
 public:
  static constexpr float kDependencyPoll = 0.2f;

  engine::Ref<SpriteFade> dependingImageSprite;
  CutAndWoundEvent OnFinishedFadeEvent;
  bool isFadeFinished = false;
  bool FadeOnEnable = false;
  engine::Ref<engine::Image> SpriteToFade;
  float TimeToFade = 2;
  float timePassed = 0;

  void onEnable() override;

  void StartFadeImage();
  void StartFadeOutImage();
  void StartAlphaFade(float avalue);

  static void registerType();

 private:
  // The fraction of the fade done after this frame's time is added.
  float advance();
  engine::Image* target() const;
  engine::Routine fadeOut();
  engine::Routine fadeIn();
  engine::Routine fadeTowards(float avalue);
};
