/*
 * Moves one UI element under a finger and puts it down again. A press sets `_drag` and remembers
 * the pointer, that pointer's drag events are mapped onto the canvas to place the element, and the
 * release either starts the glide that update() then runs or drops the element on the spot.
 * `_startPosition`, taken in start(), is home for a reset or an off-screen drop, while the glide
 * prefers `_CustomStartPosition` when one is set. Drag events before start() move nothing, because
 * `_rectTransform` is still empty.
 */
#include "input/IEventSystemItemDrag.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

void IEventSystemItemDrag::start() {
  _startPosition = object().localPosition();
  _rectTransform.reset(&object());
}

void IEventSystemItemDrag::update() {
  if (moveBackToOrigin) glide();
}

// The factor grows while the gap shrinks, so the steps are uneven: at speed 1 and frames of 0.1 s,
// a gap of 100 units becomes 90, then 72, then 50.4. At speed 0 the element would never arrive.
void IEventSystemItemDrag::glide() {
  engine::SceneObject& self = object();
  const engine::SceneObject* custom = _CustomStartPosition.get();
  const engine::Vec3 target = custom ? custom->localPosition() : _startPosition;
  const engine::Vec3 at = self.localPosition();
  // Arrival is judged in the canvas plane: the glide writes depth 0, so a target with another
  // depth would otherwise never count as reached.
  const float dx = target.x - at.x, dy = target.y - at.y;
  if (dx * dx + dy * dy <= kArrivedSquared) {
    // Cleared before the event, so a listener that starts another glide is not overruled.
    moveBackToOrigin = false;
    ObjectBackToOrigin.invoke();
    return;
  }
  interplateValue += MoveBackSpeed * world()->time().deltaTime;
  const float t = std::clamp(interplateValue, 0.0f, 1.0f);
  self.setLocalPosition({at.x + dx * t, at.y + dy * t, 0});
}

void IEventSystemItemDrag::onPointerDown(const engine::PointerEventData& e) {
  engine::SceneObject& self = object();
  self.setLocalPosition(self.localPosition() + _Offset);
  _drag = true;
  moveBackToOrigin = false;
  _pointerId = e.pointerId;
  // The held element draws above its siblings.
  self.setAsLastSibling();
  PointerStart.invoke();
}

void IEventSystemItemDrag::onDrag(const engine::PointerEventData& e) {
  if (e.pointerId == _pointerId) DragWithOffset2(e);
}

void IEventSystemItemDrag::DragWithOffset2(const engine::PointerEventData& e) {
  if (!_drag) return;
  engine::SceneObject* moved = _rectTransform.get();
  if (!moved) return;
  const std::optional<engine::Vec3> hit = engine::ui::screenToCanvasWorld(*moved, e.position, e.pressCamera.get());
  if (!hit) return;
  const engine::Vec3 now = moved->worldPosition();
  float x = hit->x, y = hit->y;
  if (_DragDirection == DragDirection::horizontal) y = now.y;
  if (_DragDirection == DragDirection::vertical) x = now.x;
  // Depth is taken from the canvas plane (0 on an overlay canvas), so the element stays in it.
  moved->setWorldPosition({x + _Offset.x, y + _Offset.y, hit->z + _Offset.z});
  PointerDragged.invoke();
}

void IEventSystemItemDrag::onPointerUp(const engine::PointerEventData&) { release(); }

void IEventSystemItemDrag::release() {
  if (ReturnToOrigin) {
    // Left at 1 by an earlier glide, the factor would take the element home in a single frame.
    interplateValue = 0;
    moveBackToOrigin = true;
  } else {
    engine::SceneObject& self = object();
    // Takes back the offset added at the press, so a tap without a drag leaves an on-screen
    // element where it was.
    self.setLocalPosition(self.localPosition() - _Offset);
    // Dropped beyond the screen edge, it could never be touched again: it goes home instead.
    if (!onScreen(self)) self.setLocalPosition(_startPosition);
  }
  PointerReleased.invoke();
  _pointerId = -1;
  _drag = false;
}

bool IEventSystemItemDrag::onScreen(const engine::SceneObject& self) const {
  const engine::UiSystem* ui = engine::ui::system(*world());
  if (!ui || !engine::ui::canvasOf(self)) return true;  // nothing to measure against
  const engine::Vec2 screen = ui->screenSize();
  return engine::Rect{0, 0, screen.x, screen.y}.contains(engine::ui::screenRect(self).center());
}

void IEventSystemItemDrag::onDisable() {
  // An object being destroyed is left alone: no listeners run and nothing is moved.
  if (_drag && !object().isDestroying()) release();
}

// Ends the hold and jumps home without a glide. Listeners run before the jump and still see the
// old position; later drag events stop at the `_drag` test.
void IEventSystemItemDrag::SetItemToOrigin() {
  _drag = false;
  PointerReleased.invoke();
  object().setLocalPosition(_startPosition);
}

// Changes `_startPosition` only; a glide still goes to `_CustomStartPosition` while that is set.
void IEventSystemItemDrag::SetItemCustomStartToCurrentPoint() { _startPosition = object().localPosition(); }

// Takes the position once, so later moves of `transform` are not followed. It is a local position,
// so it fits only when both objects share a parent space.
void IEventSystemItemDrag::SetOrigin(engine::SceneObject* transform) {
  if (transform) _startPosition = transform->localPosition();
}

void IEventSystemItemDrag::registerType() {
  engine::registerComponent<IEventSystemItemDrag>("IEventSystemItemDrag", [](auto& b) {
    b.field("PointerStart", &IEventSystemItemDrag::PointerStart);
    b.field("PointerDragged", &IEventSystemItemDrag::PointerDragged);
    b.field("PointerReleased", &IEventSystemItemDrag::PointerReleased);
    b.field("ObjectBackToOrigin", &IEventSystemItemDrag::ObjectBackToOrigin);
    b.field("ReturnToOrigin", &IEventSystemItemDrag::ReturnToOrigin);
    b.field("MoveBackSpeed", &IEventSystemItemDrag::MoveBackSpeed);
    b.field("_CustomStartPosition", &IEventSystemItemDrag::_CustomStartPosition);
    b.field("_DragDirection", &IEventSystemItemDrag::_DragDirection);
    b.field("_Offset", &IEventSystemItemDrag::_Offset);
    b.method("SetItemToOrigin", &IEventSystemItemDrag::SetItemToOrigin);
    b.method("SetItemCustomStartToCurrentPoint", &IEventSystemItemDrag::SetItemCustomStartToCurrentPoint);
    b.method("SetOrigin", &IEventSystemItemDrag::SetOrigin);
  });
}
