// effects/RotateCarStand.h — a turntable: turns its object about the vertical axis by `speed`
// degrees a second of physics time (drawn as a squash, so it reads as turning).
// Dependencies: engine/core.
#pragma once

#include "engine/core/Component.h"

class RotateCarStand : public engine::Component {
 public:
  float speed = 10;

  void fixedUpdate() override;

  static void registerType();
};
