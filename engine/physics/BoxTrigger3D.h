// engine/physics/BoxTrigger3D.h — a 3D box trigger area. Its x and y extent is the object's
// layout rect (or size.x, size.y when `overrideSize` is set); its depth is always size.z, centred
// on the object's world depth. `center` moves the box in the object's own units. It meets other
// 3D areas only; see TriggerHandlers.h for what the objects hear.
// Dependencies: TriggerArea.
#pragma once

#include "engine/physics/TriggerArea.h"

namespace engine {

class BoxTrigger3D : public TriggerArea {
 public:
  Vec3 size{100, 100, 0};
  Vec3 center;

  bool is3D() const override { return true; }
  TriggerBox worldBox() const override;
};

}  // namespace engine
