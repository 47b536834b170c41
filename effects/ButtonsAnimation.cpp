/*
 * start sets up two independent animations: a looping size tween, and a repeating ImageAnim call
 * that advances a fill.
 */
#include "effects/ButtonsAnimation.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

void ButtonsAnimation::start() {
  mainButton.reset(objectPtr());
  // The target is worked out once from the size at start: a width of 200 swells to 220, whatever
  // the size becomes later.
  const engine::Vec2 size = object().transform().sizeDelta;
  engine::tween::size(object(), size * 1.1f, 0.5f)
      .setDelay(kStep)
      .setEase(engine::Ease::InOutCirc)
      .setLoop(engine::TweenLoop::PingPong, kPulses);
  scheduleRepeating("ImageAnim", kStep, kStep);
}

void ButtonsAnimation::ImageAnim() {
  // The timer runs on every object with this component; the name test makes the others return at
  // once.
  if (object().name() != kFillName) return;
  auto* image = object().getComponent<engine::Image>();
  if (!image) return;
  // kStep is both the interval and the amount, so a sweep takes about a second.
  image->setFillAmount(image->fillAmount + kStep);
  // Ten float steps of 0.1 land a hair under 1; the tenth step is the full one.
  if (std::abs(image->fillAmount - 1) < 1e-4f) image->setFillAmount(0);
}

void ButtonsAnimation::registerType() {
  engine::registerComponent<ButtonsAnimation>("ButtonsAnimation",
                                              [](auto& b) { b.method("ImageAnim", &ButtonsAnimation::ImageAnim); });
}
