// effects/Pulse.h — a slow, gentle swell of its object's scale: 1 ± `amount`, once every `period`
// seconds of game time. The current tray button's highlight pulses so that the choice shows by
// motion and outline, not by its colour alone. The scale the object had returns when it hides.
// Its width on screen moves in whole pixels (WholePixelScale.h): the slow turns of the swell draw
// only the frames that move a pixel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"  // Vec3

class Pulse : public engine::Component {
 public:
  float period = 1.4f;
  float amount = 0.06f;

  void onEnable() override;
  void update() override;
  void onDisable() override;

  static void registerType();

 private:
  engine::Vec3 rest_{1, 1, 1};
  float phase_ = 0;
};
