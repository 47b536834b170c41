/*
 * Takes x and y from the shared rectangle path, then sets a depth range of its own.
 */
#include "engine/physics/BoxTrigger3D.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

TriggerBox BoxTrigger3D::worldBox() const {
  Vec2 c, h;
  localExtent(size.xy(), center.xy(), c, h);
  TriggerBox b = boxOfLocalRect(c, h);
  float z = object().worldPosition().z + center.z;
  // A negative depth counts as 0, giving a flat box.
  float halfDepth = std::max(0.0f, size.z) * 0.5f;
  b.min.z = z - halfDepth;
  b.max.z = z + halfDepth;
  return b;
}

}  // namespace engine
