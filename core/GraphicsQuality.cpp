/*
 * Maps the stored resolution to a sprite scale and pushes it into the attached world's render
 * settings, so a changed preference takes effect when Apply runs.
 */
#include "core/GraphicsQuality.h"

#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/render/RenderSettings.h"

float GraphicsQuality::SpriteScale(int resolution) {
  switch (resolution) {
    case 0: return 1.0f;
    case 2: return 0.5f;
    default: return 0.75f;
  }
}

void GraphicsQuality::Apply() {
  if (engine::World* w = GameWorld::world())
    engine::render::settings(*w).setSpriteScale(SpriteScale(UserPrefs::resolution));
}
