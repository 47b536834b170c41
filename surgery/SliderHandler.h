// surgery/SliderHandler.h — a slider that fires its bound event once it reaches its end, then
// hides itself (a stitch line drawn along the incision, a lever pulled all the way). The slider
// takes its presses by the control scheme (surgery/SliderGesture): under Drag its handle is dragged.
// Dependencies: engine/core, engine/ui (Slider), engine/data (BoundEvent), surgery/SliderGesture.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/Slider.h"
#include "surgery/SliderGesture.h"

class SliderHandler : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::BoundEvent eventtoCall;
  std::string dragHint;  // the message after a tap beside the handle; empty: the common one

  void onEnable() override;
  void update() override;
  void SliderEvent();

  static void registerType();

 private:
  SliderGesture gesture_;
};
