/*
 * Scrolls by moving the content's local position and stores no scroll offset: normalized positions
 * are worked out from the content and view bounds whenever asked. A drag notes where pointer and
 * content started, each onDrag places the content from those two, and clampContent then brings it
 * back within the view.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {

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
  // With a view from 0 to 100 and content 300 high, extra is 200; a content bottom at -200 gives
  // 1, the top in view.
  return axis ? (vb.y - cb.y) / extra : (vb.x - cb.x) / extra;
}

void ScrollRect::setNormalized(int axis, float v) {
  Rect cb, vb;
  if (!std::isfinite(v) || !bounds(cb, vb)) return;
  v = clamp01(v);
  // The inverse of normalized: with extra 200 and the view's bottom at 0, v = 0.25 puts the
  // content's bottom at -50.
  float extra = axis ? cb.h - vb.h : cb.w - vb.w;
  // Content smaller than the view sits at the view's top (vertical) or left edge.
  float wantMin = extra > 0 ? (axis ? vb.y : vb.x) - v * extra : (axis ? vb.yMax() - cb.h : vb.x);
  float shift = wantMin - (axis ? cb.y : cb.x);
  SceneObject* c = content.get();
  Vec2 inView = axis ? Vec2{0, shift} : Vec2{shift, 0};
  // The shift is measured in the view's space; move the content in its parent's.
  Affine2D toParent = c->parent() ? c->parent()->worldMatrix().inverse() * view()->worldMatrix()
                                  : view()->worldMatrix();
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
    // Content already in range is not moved. Content that fits needs its own test, because
    // normalized returns 0 for it, which looks in range.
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
  // Measured from the start of the drag, not added up per event, so movement lost to clamping does
  // not shift the content against the pointer.
  Vec2 d = *p - pointerStart_;
  Vec3 now = c->localPosition();
  c->setLocalPosition({horizontal ? contentStart_.x + d.x : now.x, vertical ? contentStart_.y + d.y : now.y, now.z});
  clampContent();
}

void ScrollRect::onEndDrag(const PointerEventData& e) {
  if (e.pointerId == dragPointer_) {
    dragging_ = false;
    // Neither the mouse (-1) nor a touch (0 and up) has this id.
    dragPointer_ = -2;
  }
}

}  // namespace engine
