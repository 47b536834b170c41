// input/DragableItem.h — Z::DragableItem: an item that can be dragged. It finds or adds the
// object's IEventSystemItemDrag and turns its four notifications into drag states, raising
// DragStateChanged at every assignment:
//   pointer down → OnOrigin;  each drag step → Draging;
//   pointer up   → MovingBack when it was dragged and glides back, else OnOrigin;
//   glide arrived (or PlaceItemBackToOrigin) → OnOrigin.
// Picking an item up and dropping a dragged one play the game's pick-up and put-down sounds.
// The drag component is subscribed to once, at the first enabling; later enablings add nothing.
// Dependencies: Item, IEventSystemItemDrag, core/SoundManager.
#pragma once

#include "input/IEventSystemItemDrag.h"
#include "input/Item.h"

namespace Z {

class DragableItem : public Item {
 public:
  engine::EventOf<Item_Drag_State> DragStateChanged;
  bool _shouldMoveBack = true;
  Item_Drag_State _dragState = Item_Drag_State::OnOrigin;
  engine::Ref<IEventSystemItemDrag> _dragComponent;

  bool ShouldMoveBack() const { return _shouldMoveBack; }
  void ShouldMoveBack(bool on);
  void PauseItem();
  void ResumeItem();
  void StateChanged();
  void PlaceItemBackToOrigin();
  void SetOriginToCurrentPosition();
  void SetOrigin(engine::SceneObject* rect);
  void SetTouchOffset(engine::Vec3 offset);

  virtual void PointerStart();
  virtual void PointerDragged();
  virtual void PointerReleased();
  virtual void ObjectBackToOrigin();

  void awake() override;
  void onEnable() override;

  static void registerType();

 protected:
  void setState(Item_Drag_State s);

 private:
  IEventSystemItemDrag* subscribedTo_ = nullptr;
};

}  // namespace Z
