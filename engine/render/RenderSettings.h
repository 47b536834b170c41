// engine/render/RenderSettings.h — the drawing choices a game may make without knowing the
// backend, kept per World. The host hands them to its renderer before each frame it draws, so a
// change shows from the next frame on.
//
//   render::settings(world).setSpriteScale(0.5f);  // sprites rasterised at half their drawn size
//
// Sprite scale: sprites are rasterised with this share of the detail of the size they are drawn
// at, stretched once to that size (1 sharp, lower is softer and rasterises faster; every draw is
// a plain copy either way). Kept within [kMinSpriteScale, 1].
// Dependencies: engine/core (Component, WorldService).
#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

class RenderSettings : public Component {
 public:
  static constexpr float kMinSpriteScale = 0.25f;

  float spriteScale() const { return spriteScale_; }
  // Out-of-range and non-finite values are clamped (a non-finite one reads as 1).
  void setSpriteScale(float scale);

  void attach(World&) {}

 private:
  float spriteScale_ = 1;
};

namespace render {
RenderSettings& settings(World& world);                  // made on first use
const RenderSettings* findSettings(const World& world);  // null when nobody set anything
}  // namespace render

}  // namespace engine
