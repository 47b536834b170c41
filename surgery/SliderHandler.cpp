#include "surgery/SliderHandler.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void SliderHandler::update() {
  if (slider && slider->storedValue() > slider->maxValue) slider->setValueWithoutNotify(slider->maxValue);
}

void SliderHandler::SliderEvent() {
  if (!slider || slider->value() < slider->maxValue) return;
  engine::Log::info("Slider Event");
  eventtoCall.invoke();
  object().setActive(false);
}

void SliderHandler::registerType() {
  engine::registerComponent<SliderHandler>("SliderHandler", [](auto& b) {
    b.field("slider", &SliderHandler::slider);
    b.field("eventtoCall", &SliderHandler::eventtoCall);
    b.method("SliderEvent", &SliderHandler::SliderEvent);
  });
}
