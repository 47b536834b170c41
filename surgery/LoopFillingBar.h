// surgery/LoopFillingBar.h — an image that fills at `Animation_Rate` per second and drops back to
// empty on the frame it is full (a "working…" bar).
// Dependencies: engine/core, engine/ui (Image).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class LoopFillingBar : public engine::Component {
 public:
  float Animation_Rate = 0;
  engine::Ref<engine::Image> image;

  void awake() override;
  void update() override;

  static void registerType();
};
