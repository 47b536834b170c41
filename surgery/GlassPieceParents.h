// surgery/GlassPieceParents.h — the level-wide flag that the forceps hold a glass shard, shared by
// every shard so only one is carried at a time. Back to false with every load of a level.
// Dependencies: engine/core.
#pragma once

#include "engine/core/Component.h"

class GlassPieceParents : public engine::Component {
 public:
  static inline bool IsGlassInScissor = false;

  static void registerType();
};
