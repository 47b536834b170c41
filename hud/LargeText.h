// hud/LargeText.h — a text that grows with the large-text setting: case texts, dialogue lines and
// task messages carry it. When the player chose larger texts, the label's font size is multiplied
// by `scale` as the object wakes; the rect stays, so the text wraps within it.
#pragma once

#include "engine/core/Component.h"

class LargeText : public engine::Component {
 public:
  float scale = 1.25f;

  void awake() override;

  static void registerType();
};
