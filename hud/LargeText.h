// hud/LargeText.h — a text that grows with the large-text setting: case texts, dialogue lines and
// task messages carry it. When the player chose larger texts, the label's font size is multiplied
// by `scale` as the object wakes, and the panel `grow` (when set) gains `growBy` in size so the
// longer lines still fit in it; the label wraps within its rect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LargeText : public engine::Component {
 public:
  float scale = 1.25f;
  engine::Ref<engine::SceneObject> grow;
  engine::Vec2 growBy;

  void awake() override;

  static void registerType();
};
