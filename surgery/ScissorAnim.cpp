/*
 * Swaps the object's picture between the first two entries of DownSprite in one endless routine.
 */
#include "surgery/ScissorAnim.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"

void ScissorAnim::start() { startRoutine(snip()); }

engine::Routine ScissorAnim::snip() {
  co_await engine::Wait(kPeriod);
  for (;;) {
    auto* image = object().getComponent<engine::Image>();
    // A list with fewer than two pictures skips the missing swap, and the timing stays the same.
    if (image && !DownSprite.empty()) image->sprite = DownSprite[0];
    co_await engine::Wait(kClosedAfter);
    if (image && DownSprite.size() > 1) image->sprite = DownSprite[1];
    co_await engine::Wait(kPeriod - kClosedAfter);
  }
}

void ScissorAnim::onDisable() {
  // An object already being destroyed is left alone, so its removal is not asked for twice.
  if (world() && !object().isDestroying()) world()->destroy(objectPtr());
}

void ScissorAnim::registerType() {
  engine::registerComponent<ScissorAnim>("ScissorAnim",
                                         [](auto& b) { b.field("DownSprite", &ScissorAnim::DownSprite); });
}
