// effects/GifBehavior.h — cycles an image through its sprites every `Animation_Rate` seconds from
// the first frame on (the second sprite first, wrapping to the first), on exact repeating time.
// An empty list or a missing image is logged and nothing cycles.
// Dependencies: engine/core, engine/ui (Image).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class GifBehavior : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::vector<engine::SpriteRef> sprites;
  float Animation_Rate = 0.01f;
  int Index = 0;

  void start() override;
  void ShowNextFrame();

  static void registerType();
};
