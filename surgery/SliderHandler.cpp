/*
 * Keeps a slider under the gesture rules and turns reaching its maximum into one bound event. The
 * rules are applied on enabling as well as each frame, so they hold before the first update.
 */
#include "surgery/SliderHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void SliderHandler::onEnable() {
  if (slider) gesture_.apply(*slider, dragHint);
}

void SliderHandler::update() {
  if (slider) gesture_.apply(*slider, dragHint);
  // Corrected without notifying, so the clamp itself raises no value-change call.
  if (slider && slider->storedValue() > slider->maxValue) slider->setValueWithoutNotify(slider->maxValue);
}

void SliderHandler::SliderEvent() {
  if (!slider) return;
  // A slider dragged to its end can stop a rounding step short of the maximum.
  const float range = std::max(1.0f, std::fabs(slider->maxValue - slider->minValue));
  // For a range of 0 to 1 the tolerance is 0.0001: 0.99995 counts as the end, 0.9998 does not.
  if (slider->value() < slider->maxValue - 1e-4f * range) return;
  engine::Log::info("Slider Event");
  eventtoCall.invoke();
  object().setActive(false);
}

void SliderHandler::registerType() {
  engine::registerComponent<SliderHandler>("SliderHandler", [](auto& b) {
    b.field("slider", &SliderHandler::slider);
    b.field("eventtoCall", &SliderHandler::eventtoCall);
    b.field("dragHint", &SliderHandler::dragHint);
    b.method("SliderEvent", &SliderHandler::SliderEvent);
  });
}
