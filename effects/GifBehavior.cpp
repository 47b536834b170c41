/*
 * Steps an index through a sprite list on a repeating timer and gives the image the sprite found
 * there.
 */
#include "effects/GifBehavior.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

void GifBehavior::start() {
  if (sprites.empty()) {
    engine::Log::warn("GifBehavior on " + object().path() + " has no sprites to cycle");
    return;
  }
  // The first delay equals the interval, so the image keeps its own sprite for that long.
  scheduleRepeating("ShowNextFrame", Animation_Rate, Animation_Rate);
}

void GifBehavior::ShowNextFrame() {
  // Checked again because the list may have changed since start, and n of 0 would divide by zero.
  if (sprites.empty()) return;
  const int n = static_cast<int>(sprites.size());
  // With 4 sprites, 3 wraps to 0, and -6 gives (-5 % 4 + 4) % 4 = 3.
  Index = ((Index + 1) % n + n) % n;  // a negative Index from data still lands in the list
  if (engine::Image* target = image.get()) target->sprite = sprites[static_cast<size_t>(Index)];
}

void GifBehavior::registerType() {
  engine::registerComponent<GifBehavior>("GifBehavior", [](auto& b) {
    b.field("image", &GifBehavior::image);
    b.field("sprites", &GifBehavior::sprites);
    b.field("Animation_Rate", &GifBehavior::Animation_Rate);
    b.field("Index", &GifBehavior::Index);
    b.method("ShowNextFrame", &GifBehavior::ShowNextFrame);
  });
}
