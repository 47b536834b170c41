// surgery/ScrewTight.h — the spine straightened under the rods, in quick frames.
// Dependencies: engine/core, engine/ui (Image).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class ScrewTight : public engine::Component {
 public:
  static constexpr float kFrameTime = 0.01f;

  std::vector<engine::SpriteRef> backBone;
  engine::Ref<engine::Image> back;

  void StraightBone();

  static void registerType();

 private:
  engine::Routine straighten();
};
