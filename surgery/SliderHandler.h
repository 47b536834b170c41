// surgery/SliderHandler.h — a slider that fires its bound event once it reaches its end, then
// hides itself (a stitch line drawn along the incision, a lever pulled all the way).
// Dependencies: engine/core, engine/ui (Slider), engine/data (BoundEvent).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/Slider.h"

class SliderHandler : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::BoundEvent eventtoCall;

  void update() override;
  void SliderEvent();

  static void registerType();
};
