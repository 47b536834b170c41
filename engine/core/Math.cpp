/*
 * Finds the axis-aligned bounds of a transformed box by mapping its four corners and keeping the
 * extremes.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

namespace {
// The one corner loop both forms share; inlined into each.
inline Bounds2D cornerBounds(const Affine2D& m, Vec2 lo, Vec2 hi) {
  // A turn can make any corner the extreme: at 90° the box (0,0) to (2,1) becomes (-1,0) to (0,2).
  const Vec2 c[4] = {m.apply(lo), m.apply({hi.x, lo.y}), m.apply(hi), m.apply({lo.x, hi.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {{x0, y0}, {x1, y1}};
}
}  // namespace

Bounds2D boundsOf(const Affine2D& m, Vec2 lo, Vec2 hi) { return cornerBounds(m, lo, hi); }

Rect boundsOf(const Affine2D& m, const Rect& r) {
  Bounds2D b = cornerBounds(m, {r.x, r.y}, {r.xMax(), r.yMax()});
  return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

}  // namespace engine
