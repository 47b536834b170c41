/*
 * Turns the number in a label into a pulsing scale. update() gathers a beat phase from the parsed
 * rate, and each completed beat restarts a swell that fades linearly over the scale saved in
 * onEnable(). onDisable() restores that scale, so the next enable does not take a swollen one as
 * the resting size.
 */
#include "hud/HeartBeat.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

int HeartBeat::RateOf(const std::string& text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && *begin == ' ') ++begin;
  int rate = 0;
  if (std::from_chars(begin, end, rate).ec != std::errc()) return 0;
  return std::clamp(rate, 0, kMaxRate);
}

void HeartBeat::onEnable() {
  rest_ = object().transform().scale;
  phase_ = 0;
  // Far beyond any sensible beat length, so no swell shows before the first beat.
  sinceBeat_ = 1e9f;
}

void HeartBeat::update() {
  const float dt = world()->time().deltaTime;
  const engine::Text* text = rateText.get();
  const int rate = text ? RateOf(text->text) : 0;
  phase_ += dt * static_cast<float>(rate) / 60.0f;
  sinceBeat_ += dt;
  if (phase_ >= 1) {
    // Keeps the fraction so the rhythm does not drift; after a long frame, 2.3 becomes 0.3 with
    // one swell.
    phase_ -= static_cast<float>(static_cast<int>(phase_));
    sinceBeat_ = 0;
  }
  const float settle = beatLength > 0 ? std::max(0.0f, 1 - sinceBeat_ / beatLength) : 0;
  const float s = 1 + std::clamp(swell, 0.0f, 1.0f) * settle;
  object().transform().scale = {rest_.x * s, rest_.y * s, rest_.z};
}

void HeartBeat::onDisable() { object().transform().scale = rest_; }

void HeartBeat::registerType() {
  engine::registerComponent<HeartBeat>("HeartBeat", [](auto& b) {
    b.field("rateText", &HeartBeat::rateText);
    b.field("swell", &HeartBeat::swell);
    b.field("beatLength", &HeartBeat::beatLength);
  });
}
