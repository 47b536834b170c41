/*
 * Keeps the sprite scale in range on each write and reaches the settings through the world's
 * services.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/WorldService.h"

namespace engine {

void RenderSettings::setSpriteScale(float scale) {
  // std::clamp would let NaN through, so finiteness is tested first; 0.1 becomes 0.25.
  spriteScale_ = std::isfinite(scale) ? std::clamp(scale, kMinSpriteScale, 1.0f) : 1.0f;
}

namespace render {
RenderSettings& settings(World& world) { return service::install<RenderSettings>(world, "RenderSettings"); }
const RenderSettings* findSettings(const World& world) { return service::find<RenderSettings>(world); }
}  // namespace render

}  // namespace engine
