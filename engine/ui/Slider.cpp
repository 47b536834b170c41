/*
 * Turns pointer presses and drags into a value, and the value into anchor positions for the fill
 * and handle rects. A press either takes the handle, remembering how far off centre it was
 * grabbed, or jumps the value; both record the pointer id, and only that pointer's drags are
 * followed. Drags pass through dragTo and setNormalizedValue to set, which constrains, stores,
 * redraws and then raises the event. The visuals are refreshed again each frame, so a range or
 * direction changed directly still shows.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
void setAxis(Vec2& v, bool vertical, float x) { (vertical ? v.y : v.x) = x; }
}  // namespace

// Reversed limits are sorted first, since std::clamp needs them in order. An infinite or NaN limit
// switches clamping and rounding off, and a non-finite value falls back to the lower limit.
float Slider::constrain(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(lo) || !std::isfinite(hi)) return std::isfinite(v) ? v : 0;
  if (!std::isfinite(v)) return lo;
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range, so the result is clamped again to the whole numbers inside it:
  // with 0.5 to 3.2, 3.2 rounds to 3 and 0.5 ends at 1. The inner max keeps the bounds ordered
  // when the range holds no whole number.
  if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
  return v;
}

void Slider::set(float v, bool notify) {
  // Compares constrained values, not the raw one: with 5 stored in a 0 to 1 range, setting 1
  // raises no event.
  float before = value();
  float now = constrain(v);
  value_ = now;
  updateVisuals();
  if (notify && now != before) onValueChanged.invoke(now);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  if (range == 0 || !std::isfinite(range)) return 0;
  // Both differences change sign in a backward range: from 10 to 0, the value 7.5 gives -2.5 / -10
  // = 0.25.
  return clamp01((value() - minValue) / range);
}

void Slider::setNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  setValue(lerp(minValue, maxValue, clamp01(t)));
}

SceneObject* Slider::slideArea() const {
  SceneObject* h = handleRect.get();
  if (h && h->parent() && h->parent()->transform().isRect) return h->parent();
  SceneObject* f = fillRect.get();
  if (f && f->parent() && f->parent()->transform().isRect) return f->parent();
  return objectPtr();
}

bool Slider::axisIsVertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::dragTo(Vec2 screen, const Camera* cam, float snap) {
  SceneObject* area = slideArea();
  if (!area) return;
  auto local = ui::screenToLocal(*area, screen, cam);
  if (!local) return;
  bool v = axisIsVertical();
  Rect r = area->localRect();
  float size = v ? r.h : r.w;
  if (!(size > 0)) return;
  float d = (v ? local->y : local->x) - grabOffset_ - (v ? r.y : r.x);
  if (d <= snap) d = 0;
  // On a 200 unit area with a snap of 10, a press at 195 becomes 200. Drags pass no snap, so for
  // them these two lines only clamp.
  if (d >= size - snap) d = size;
  float t = clamp01(d / size);
  setNormalizedValue(reversed() ? 1 - t : t);
}

bool Slider::takesHandle(const PointerEventData& e) {
  SceneObject* handle = handleRect.get();
  SceneObject* area = slideArea();
  if (!handle || !area || !handle->activeInHierarchy()) return false;
  auto local = ui::screenToLocal(*area, e.position, e.pressCamera.get());
  if (!local) return false;
  // Brings the handle's centre into the slide area's space, so the offset has the units dragTo
  // subtracts.
  Vec2 c = (area->worldMatrix().inverse() * handle->worldMatrix()).apply(handle->localRect().center());
  float offset = axisIsVertical() ? local->y - c.y : local->x - c.x;
  if (!ui::screenRect(*handle).contains(e.position) && !(std::fabs(offset) <= handleReach)) return false;
  // Taken by the handle: it stays under the finger instead of jumping to centre on it.
  grabOffset_ = offset;
  return true;
}

void Slider::onPointerDown(const PointerEventData& e) {
  // Runs before the refusals below, so the base class hears of each press and its matching
  // release.
  Selectable::onPointerDown(e);
  if (!isInteractable() || (acceptsPress && !acceptsPress(*this, e))) return;
  grabOffset_ = 0;
  if (takesHandle(e)) {
    dragPointer_ = e.pointerId;
    return;
  }
  if (!jumpToPress) {
    ++missedPresses_;
    return;
  }
  dragPointer_ = e.pointerId;
  dragTo(e.position, e.pressCamera.get(), endSnap);
}

void Slider::onPointerUp(const PointerEventData& e) {
  Selectable::onPointerUp(e);
  if (e.pointerId == dragPointer_) dragPointer_ = kNoPointer;
}

void Slider::onDrag(const PointerEventData& e) {
  if (!isInteractable() || e.pointerId != dragPointer_) return;
  if (acceptsPress && !acceptsPress(*this, e)) {
    dragPointer_ = kNoPointer;  // a press the slider no longer takes lets it go
    return;
  }
  dragTo(e.position, e.pressCamera.get());
}

void Slider::lateUpdate() {
  Selectable::lateUpdate();
  updateVisuals();
}

void Slider::updateVisuals() {
  bool v = axisIsVertical();
  float t = normalizedValue();
  if (SceneObject* f = fillRect.get()) {
    Transform& ft = f->transform();
    // Running right to left at t = 0.25, the fill spans 0.75 to 1 and the handle sits at 0.75.
    setAxis(ft.anchorMin, v, reversed() ? 1 - t : 0);
    setAxis(ft.anchorMax, v, reversed() ? 1 : t);
  }
  if (SceneObject* h = handleRect.get()) {
    Transform& ht = h->transform();
    setAxis(ht.anchorMin, v, reversed() ? 1 - t : t);
    setAxis(ht.anchorMax, v, reversed() ? 1 - t : t);
  }
}

}  // namespace engine
