#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Rect boundsOf(const Affine2D& m, const Rect& r) {
  Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

SceneObject* ScrollRect::view() const {
  if (SceneObject* v = viewport.get()) return v;
  return objectPtr();
}

bool ScrollRect::bounds(Rect& contentBounds, Rect& viewBounds) const {
  SceneObject* v = view();
  SceneObject* c = content.get();
  if (!v || !c || c == v) return false;
  viewBounds = v->localRect();
  contentBounds = boundsOf(v->worldMatrix().inverse() * c->worldMatrix(), c->localRect());
  return true;
}

float ScrollRect::normalized(int axis) const {
  Rect cb, vb;
  if (!bounds(cb, vb)) return 0;
  float extra = axis ? cb.h - vb.h : cb.w - vb.w;
  if (!(extra > 0)) return 0;
  return axis ? (vb.y - cb.y) / extra : (vb.x - cb.x) / extra;
}

void ScrollRect::setNormalized(int axis, float v) {
  Rect cb, vb;
  if (!std::isfinite(v) || !bounds(cb, vb)) return;
  v = clamp01(v);
  float extra = axis ? cb.h - vb.h : cb.w - vb.w;
  // Content smaller than the view sits at the view's top (vertical) or left edge.
  float wantMin = extra > 0 ? (axis ? vb.y : vb.x) - v * extra : (axis ? vb.yMax() - cb.h : vb.x);
  float shift = wantMin - (axis ? cb.y : cb.x);
  SceneObject* c = content.get();
  Vec2 inView = axis ? Vec2{0, shift} : Vec2{shift, 0};
  // The shift is measured in the view's space; move the content in its parent's.
  Affine2D toParent = c->parent() ? c->parent()->worldMatrix().inverse() * view()->worldMatrix() : view()->worldMatrix();
  Vec2 d = toParent.applyVector(inView);
  Vec3 p = c->localPosition();
  c->setLocalPosition({p.x + d.x, p.y + d.y, p.z});
}

void ScrollRect::clampContent() {
  for (int axis = 0; axis < 2; ++axis) {
    if (axis ? !vertical : !horizontal) continue;
    Rect cb, vb;
    if (!bounds(cb, vb)) return;
    float extra = axis ? cb.h - vb.h : cb.w - vb.w;
    float n = normalized(axis);
    if (!(extra > 0) || n < 0 || n > 1) setNormalized(axis, extra > 0 ? clamp01(n) : 1);
  }
}

void ScrollRect::onBeginDrag(const PointerEventData& e) {
  SceneObject* c = content.get();
  if (!c || !c->parent()) return;
  // From where the finger went down, so the content stays under it past the drag threshold.
  auto p = ui::screenToLocal(*c->parent(), e.pressPosition, e.pressCamera.get());
  if (!p) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  pointerStart_ = *p;
  contentStart_ = c->localPosition().xy();
}

void ScrollRect::onDrag(const PointerEventData& e) {
  SceneObject* c = content.get();
  if (!dragging_ || e.pointerId != dragPointer_ || !c || !c->parent()) return;
  auto p = ui::screenToLocal(*c->parent(), e.position, e.pressCamera.get());
  if (!p) return;
  Vec2 d = *p - pointerStart_;
  Vec3 now = c->localPosition();
  c->setLocalPosition({horizontal ? contentStart_.x + d.x : now.x, vertical ? contentStart_.y + d.y : now.y, now.z});
  clampContent();
}

void ScrollRect::onEndDrag(const PointerEventData& e) {
  if (e.pointerId == dragPointer_) {
    dragging_ = false;
    dragPointer_ = -2;
  }
}

}  // namespace engine
