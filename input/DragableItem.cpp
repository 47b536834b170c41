/*
 * Stands between the object's drag component and whoever listens to DragStateChanged. `awake` must
 * run before `onEnable`, because it fills the `_dragComponent` that `onEnable` subscribes to.
 * Events then arrive through the virtual pointer methods, which pass through `setState`. Most
 * other methods forward a setting or command to the component and skip that step when it is gone.
 */
#include "input/DragableItem.h"

#include "core/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Z {

void DragableItem::awake() {
  Item::awake();
  // A drag component already on the object is reused, but its MoveBackSpeed and ReturnToOrigin are
  // overwritten below all the same.
  IEventSystemItemDrag* drag = object().getComponent<IEventSystemItemDrag>();
  if (!drag) drag = &object().addComponent<IEventSystemItemDrag>();
  _dragComponent.reset(drag);
  drag->MoveBackSpeed = 1;
  drag->ReturnToOrigin = _shouldMoveBack;
}

void DragableItem::onEnable() {
  IEventSystemItemDrag* drag = _dragComponent.get();
  // Without the second test, each re-enabling would add another set of listeners and every event
  // would be handled twice or more.
  if (!drag || drag == subscribedTo_) return;
  subscribedTo_ = drag;
  // The listeners live on the drag component; they check that this item is still there.
  engine::Ref<DragableItem> self(this);
  drag->PointerStart.addListener([self] {
    // A virtual call, so an override such as ActionItem::PointerStart is what runs.
    if (self) self->PointerStart();
  });
  drag->PointerDragged.addListener([self] {
    if (self) self->PointerDragged();
  });
  drag->PointerReleased.addListener([self] {
    if (self) self->PointerReleased();
  });
  drag->ObjectBackToOrigin.addListener([self] {
    if (self) self->ObjectBackToOrigin();
  });
}

void DragableItem::setState(Item_Drag_State s) {
  // Stored before the event is raised, so a listener that reads `_dragState` already sees the new
  // value.
  _dragState = s;
  DragStateChanged.invoke(s);
}

void DragableItem::PointerStart() {
  setState(Item_Drag_State::OnOrigin);
  SoundManager::Instance().pickThings();
}

void DragableItem::PointerDragged() { setState(Item_Drag_State::Draging); }

void DragableItem::PointerReleased() {
  // Must be read before `setState` overwrites it. After a press with no drag step the state is
  // still OnOrigin, so the release is silent and starts no MovingBack.
  const bool dragged = _dragState == Item_Drag_State::Draging;
  setState(dragged && _shouldMoveBack ? Item_Drag_State::MovingBack : Item_Drag_State::OnOrigin);
  if (dragged) SoundManager::Instance().ButtonClickSound();
}

void DragableItem::ObjectBackToOrigin() { setState(Item_Drag_State::OnOrigin); }

void DragableItem::ShouldMoveBack(bool on) {
  _shouldMoveBack = on;
  // The flag is held twice: the field picks the state at release, and the component has its own
  // copy. Writing only the field after `awake` would let the two disagree.
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->ReturnToOrigin = on;
}

void DragableItem::PauseItem() {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->setEnabled(false);
}

void DragableItem::ResumeItem() {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->setEnabled(true);
}

// Raises the event again with the current state and changes nothing.
void DragableItem::StateChanged() { DragStateChanged.invoke(_dragState); }

void DragableItem::PlaceItemBackToOrigin() {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->SetItemToOrigin();
  // Called directly, so the state becomes OnOrigin even when there is no drag component.
  ObjectBackToOrigin();
}

void DragableItem::SetOriginToCurrentPosition() {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->SetItemCustomStartToCurrentPoint();
}

void DragableItem::SetOrigin(engine::SceneObject* rect) {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->SetOrigin(rect);
}

void DragableItem::SetTouchOffset(engine::Vec3 offset) {
  if (IEventSystemItemDrag* drag = _dragComponent.get()) drag->_Offset = offset;
}

void DragableItem::registerType() {
  engine::registerComponent<DragableItem>("Z.DragableItem", [](auto& b) {
    b.template base<Item>();
    b.field("_shouldMoveBack", &DragableItem::_shouldMoveBack);
    b.field("_dragState", &DragableItem::_dragState);
    b.method("PauseItem", &DragableItem::PauseItem);
    b.method("ResumeItem", &DragableItem::ResumeItem);
    b.method("StateChanged", &DragableItem::StateChanged);
    b.method("PlaceItemBackToOrigin", &DragableItem::PlaceItemBackToOrigin);
    b.method("SetOriginToCurrentPosition", &DragableItem::SetOriginToCurrentPosition);
    b.method("SetOrigin", &DragableItem::SetOrigin);
    // The cast picks the setter; the getter shares its name, so a bare member pointer would be
    // ambiguous.
    b.method("ShouldMoveBack", static_cast<void (DragableItem::*)(bool)>(&DragableItem::ShouldMoveBack));
  });
}

}  // namespace Z
