// surgery/LineTest.h — a line from where the finger went down to where it is now, in world space
// at the main camera's near plane; it keeps its last points when the finger lifts.
// Dependencies: engine/core (Input), engine/ui (Line, Camera).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Line.h"

class LineTest : public engine::Component {
 public:
  engine::Ref<engine::Line> lr;
  engine::Vec3 StartPos;
  bool IsTouchDown = false;

  void update() override;
  // The world position under screen point `v` at the main camera's near plane (the point itself,
  // depth 0, when the scene has no camera).
  engine::Vec3 WorldVector(engine::Vec2 v) const;

  static void registerType();
};
