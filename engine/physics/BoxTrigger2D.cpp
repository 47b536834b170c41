/*
 * Turns the layout rect or override, moved by the offset, into world bounds.
 */
#include "engine/physics/BoxTrigger2D.h"

namespace engine {

TriggerBox BoxTrigger2D::worldBox() const {
  Vec2 c, h;
  localExtent(size, offset, c, h);
  return boxOfLocalRect(c, h);
}

}  // namespace engine
