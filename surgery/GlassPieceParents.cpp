/*
 * Puts the carried-shard flag back to false through a static reset that is registered in the level
 * group.
 */
#include "surgery/GlassPieceParents.h"

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

void GlassPieceParents::registerType() {
  engine::registerComponent<GlassPieceParents>("GlassPieceParents", [](auto&) {});
  engine::registerStaticReset(
      "GlassPieceParents", [] { IsGlassInScissor = false; }, GameWorld::kLevelStatics);
}
