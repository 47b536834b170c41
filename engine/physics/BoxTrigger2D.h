// engine/physics/BoxTrigger2D.h — a 2D box trigger area: the object's layout rect (or `size`
// when `overrideSize` is set), moved by `offset`, in world units. It meets other 2D areas only;
// see TriggerHandlers.h for what the objects hear.
// Dependencies: TriggerArea.
#pragma once

#include "engine/physics/TriggerArea.h"

namespace engine {

class BoxTrigger2D : public TriggerArea {
 public:
  Vec2 size{100, 100};  // used when overrideSize is set
  Vec2 offset;          // from the rect's centre, in the object's own units

  bool is3D() const override { return false; }
  TriggerBox worldBox() const override;
};

}  // namespace engine
