/*
 * Each update works out the scale afresh from the saved resting scale and a phase, so the
 * whole-pixel rounding cannot build up from frame to frame.
 */
#include "effects/Pulse.h"

#include <cmath>
#include <numbers>

#include "effects/WholePixelScale.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void Pulse::onEnable() {
  rest_ = object().transform().scale;
  phase_ = 0;
}

void Pulse::update() {
  if (period <= 0) return;  // a bad period from data: no pulse rather than a division by zero
  // The phase is the fraction of a period gone by: with the defaults, 0.35 s gives 0.25, the
  // sine's peak, and s = 1.06.
  phase_ = std::fmod(phase_ + world()->time().deltaTime / period, 1.0f);
  const float s = 1 + amount * std::sin(phase_ * 2 * std::numbers::pi_v<float>);
  object().transform().scale = {rest_.x * s, rest_.y * s, rest_.z};
  snapScaleToWholePixels(object());
}

void Pulse::onDisable() { object().transform().scale = rest_; }

void Pulse::registerType() {
  engine::registerComponent<Pulse>("Pulse", [](auto& b) {
    b.field("period", &Pulse::period);
    b.field("amount", &Pulse::amount);
  });
}
