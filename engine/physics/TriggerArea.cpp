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
  centre = r.center() + offset;
  half = overrideSize ? Vec2{std::max(0.0f, overrideSz.x) * 0.5f, std::max(0.0f, overrideSz.y) * 0.5f}
                      : Vec2{r.w * 0.5f, r.h * 0.5f};
}

TriggerBox TriggerArea::boxOfLocalRect(Vec2 c, Vec2 h) const {
  Affine2D m = object().worldMatrix();
  Vec2 p[4] = {m.apply({c.x - h.x, c.y - h.y}), m.apply({c.x + h.x, c.y - h.y}),
               m.apply({c.x - h.x, c.y + h.y}), m.apply({c.x + h.x, c.y + h.y})};
  TriggerBox b{{p[0].x, p[0].y, 0}, {p[0].x, p[0].y, 0}};
  for (const Vec2& v : p) {
    b.min.x = std::min(b.min.x, v.x);
    b.min.y = std::min(b.min.y, v.y);
    b.max.x = std::max(b.max.x, v.x);
    b.max.y = std::max(b.max.y, v.y);
  }
  return b;
}

}  // namespace engine
