/*
 * Changes an image's alpha in routines that step once a frame and share one clock, timePassed. The
 * three Start methods each launch a routine, which fetches target() again on each step and ends
 * when that gives null. isFadeFinished links faders: fadeOut polls it on the fader it depends on
 * before its own first step.
 */
#include "effects/SpriteFade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

engine::Image* SpriteFade::target() const {
  engine::Image* image = SpriteToFade.get();
  if (!image) engine::Log::warn("SpriteFade on " + object().path() + " has no image to fade");
  return image;
}

float SpriteFade::advance() {
  timePassed += world()->time().deltaTime;
  // A zero fade time means "at once" rather than a division by zero.
  if (TimeToFade <= 0) return 1;
  // With TimeToFade 2 and timePassed 0.5 this gives 0.25; from 2 seconds on it stays at 1.
  return std::clamp(timePassed / TimeToFade, 0.0f, 1.0f);
}

void SpriteFade::onEnable() {
  if (!FadeOnEnable) return;
  // The fallback to the object's own image happens only on this path; a fade started by a method
  // call needs SpriteToFade set already.
  if (!SpriteToFade) SpriteToFade.reset(object().getComponent<engine::Image>());
  StartFadeImage();
}

void SpriteFade::StartFadeImage() { startRoutine(fadeOut()); }
void SpriteFade::StartFadeOutImage() { startRoutine(fadeIn()); }
void SpriteFade::StartAlphaFade(float avalue) { startRoutine(fadeTowards(avalue)); }

engine::Routine SpriteFade::fadeOut() {
  while (dependingImageSprite && !dependingImageSprite->isFadeFinished) co_await engine::Wait(kDependencyPoll);
  while (engine::Image* image = target()) {
    // Tested before the step, so an image that is already transparent finishes at once without
    // moving the clock.
    if (image->color.a <= 0) {
      isFadeFinished = true;
      OnFinishedFadeEvent.invoke(0);
      co_return;
    }
    const float t = advance();
    image->color.a = 1 - t;
    co_await engine::EndOfFrame();
  }
}

engine::Routine SpriteFade::fadeIn() {
  while (engine::Image* image = target()) {
    if (image->color.a >= 1) {
      // Raises no event, unlike fadeOut, but the flag still releases a fader that waits on this
      // one.
      isFadeFinished = true;
      co_return;
    }
    image->color.a = advance();
    co_await engine::EndOfFrame();
  }
}

engine::Routine SpriteFade::fadeTowards(float avalue) {
  while (engine::Image* image = target()) {
    if (image->color.a <= 0) co_return;
    const float t = advance();
    // Closes the fraction t of the gap left, not of the first gap: from 1 towards 0.5, t = 0.1
    // gives 0.95 and then t = 0.2 gives 0.86. At t = 1 it lands on the value.
    image->color.a = std::clamp(image->color.a + (avalue - image->color.a) * t, 0.0f, 1.0f);
    co_await engine::EndOfFrame();
  }
}

void SpriteFade::registerType() {
  engine::registerComponent<SpriteFade>("SpriteFade", [](auto& b) {
    b.field("dependingImageSprite", &SpriteFade::dependingImageSprite);
    b.field("OnFinishedFadeEvent", &SpriteFade::OnFinishedFadeEvent);
    b.field("isFadeFinished", &SpriteFade::isFadeFinished);
    b.field("FadeOnEnable", &SpriteFade::FadeOnEnable);
    b.field("SpriteToFade", &SpriteFade::SpriteToFade);
    b.field("TimeToFade", &SpriteFade::TimeToFade);
    b.field("timePassed", &SpriteFade::timePassed);
    b.method("StartFadeImage", &SpriteFade::StartFadeImage);
    b.method("StartFadeOutImage", &SpriteFade::StartFadeOutImage);
    b.method("StartAlphaFade", &SpriteFade::StartAlphaFade);
  });
}
