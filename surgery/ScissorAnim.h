// surgery/ScissorAnim.h — the scissors at work: every second the picture opens, and half a second
// later closes. Disabling it removes its object (the scissors leave with their task).
// Dependencies: engine/core, engine/ui (Image).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"

class ScissorAnim : public engine::Component {
 public:
  static constexpr float kPeriod = 1.0f;
  static constexpr float kClosedAfter = 0.5f;

  std::vector<engine::SpriteRef> DownSprite;  // open, closed

  void start() override;
  void onDisable() override;

  static void registerType();

 private:
  engine::Routine snip();
};
