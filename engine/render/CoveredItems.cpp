#include "engine/render/CoveredItems.h"

namespace engine {

bool coversScreen(const DrawItem& item, Vec2 screen) {
  if (item.kind != DrawKind::Image || !item.sprite.empty() || !(item.color.a >= 1) || item.clipped ||
      item.fillMethod != FillMethod::None || !(screen.x > 0) || !(screen.y > 0))
    return false;
  const Vec2* c = item.corners;
  // Upright: bottom and top edges level, left and right edges plumb (unrotated and unsheared).
  if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x) return false;
  const Rect r = item.bounds();
  return r.x <= 0 && r.y <= 0 && r.xMax() >= screen.x && r.yMax() >= screen.y;
}

size_t firstShownItem(const DrawList& list) {
  for (size_t i = list.items.size(); i-- > 0;)
    if (coversScreen(list.items[i], list.screenSize)) return i;
  return 0;
}

}  // namespace engine
