/*
 * Joins an area to the pass matching is3D() when it wakes, ends its contacts when it is destroyed,
 * and computes the rectangle and world bounds its subclasses build on.
 */
#include "engine/physics/TriggerArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/ContactSystem.h"

namespace engine {

void TriggerArea::awake() {
  if (World* w = world()) physics::install(*w).passFor(is3D()).add(*this);
}

void TriggerArea::onDestroy() {
  if (World* w = world())
    if (ContactSystem* s = physics::system(*w)) s->passFor(is3D()).endContactsOf(*this);
}

void TriggerArea::localExtent(Vec2 overrideSz, Vec2 offset, Vec2& centre, Vec2& half) const {
  Rect r = object().localRect();
  // The offset applies with or without the override.
  centre = r.center() + offset;
  // A negative override size becomes 0, and the contact pass skips such an empty box.
  half = overrideSize ? Vec2{std::max(0.0f, overrideSz.x) * 0.5f, std::max(0.0f, overrideSz.y) * 0.5f}
                      : Vec2{r.w * 0.5f, r.h * 0.5f};
}

TriggerBox TriggerArea::boxOfLocalRect(Vec2 c, Vec2 h) const {
  Bounds2D b = boundsOf(object().worldMatrix(), {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y + h.y});
  return {{b.min.x, b.min.y, 0}, {b.max.x, b.max.y, 0}};
}

}  // namespace engine
