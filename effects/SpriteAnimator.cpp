/*
 * Runs the sprite list as a routine on the component's own object. PlayAnimation starts play(),
 * which holds isAnimationPlaying for as long as it runs, and onDisable clears that flag when the
 * object is hidden. The flag is the one guard against overlapping runs.
 */
#include "effects/SpriteAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/SpriteAnimation.h"

void SpriteAnimator::PlayAnimation() {
  if (isAnimationPlaying) return;
  startRoutine(play());
}

engine::Routine SpriteAnimator::play() {
  if (AnimatingObject) AnimatingObject->setEnabled(true);
  if (isAnimationPlaying) co_return;
  isAnimationPlaying = true;
  // An empty list only warns: the loop is skipped and the finished event still fires, so whatever
  // waits for it goes on.
  if (AnimSprites.empty()) engine::Log::warn("SpriteAnimator on " + object().path() + " has no frames");
  for (size_t i = 0; i < AnimSprites.size(); ++i) {
    // Looked up each frame: the image may have gone while we waited.
    if (auto* image = object().getComponent<engine::Image>()) image->sprite = AnimSprites[i];
    co_await engine::Wait(kFrameTime);
  }
  // Cleared before the event, so a listener may call PlayAnimation again from inside its callback.
  isAnimationPlaying = false;
  OnAnimationFinished.invoke(0);
}

void SpriteAnimator::PlayOtherAnimation() {
  if (auto* clips = object().getComponent<engine::SpriteAnimation>()) clips->PlayDefault();
}

void SpriteAnimator::registerType() {
  engine::registerComponent<SpriteAnimator>("SpriteAnimator", [](auto& b) {
    b.field("AnimatingObject", &SpriteAnimator::AnimatingObject);
    b.field("AnimSprites", &SpriteAnimator::AnimSprites);
    b.field("OnAnimationFinished", &SpriteAnimator::OnAnimationFinished);
    b.field("isAnimationPlaying", &SpriteAnimator::isAnimationPlaying);
    b.method("PlayAnimation", &SpriteAnimator::PlayAnimation);
    b.method("PlayOtherAnimation", &SpriteAnimator::PlayOtherAnimation);
  });
}
