// input/Item.h — Z::Item: a UI item that reports its touches (down, up, enter, exit) to its own
// subscribers first, then to the class-wide ones. The four touch operations are virtual so the
// item family's subclasses can add to them.
//
//   item.ItemTouchEvents.addListener([](const engine::PointerEventData&, Z::Item_Touch_Events) {...});
//   Z::Item::itemTouched.addListener([](Z::Item* item, Z::Item_Touch_Events) {...});
// The class-wide subscribers are dropped whenever a level starts over (they belong to its objects).
// Dependencies: engine/core, engine/data (events), engine/ui.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace Z {

enum class Item_Touch_Events : int32_t { OnTouchEnter = 0, OnTouchExit = 1, OnTouchStart = 2, OnTouchEnd = 3 };
enum class Item_Drag_State : int32_t { OnOrigin = 0, MovingBack = 1, Draging = 2, performingAction = 3 };
enum class ActionState : int32_t { idle = 0, inAction = 1 };

class Item : public engine::Component,
             public engine::PointerDownHandler,
             public engine::PointerUpHandler,
             public engine::PointerEnterHandler,
             public engine::PointerExitHandler {
 public:
  static inline engine::EventOf<Item*, Item_Touch_Events> itemTouched;
  engine::EventOf<const engine::PointerEventData&, Item_Touch_Events> ItemTouchEvents;
  engine::Ref<engine::Image> _itemImage;
  Item_Touch_Events _itemTouchState = Item_Touch_Events::OnTouchEnter;

  void awake() override;
  virtual void TouchBegin(const engine::PointerEventData& e);
  virtual void TouchEnd(const engine::PointerEventData& e);
  virtual void TouchEnter(const engine::PointerEventData& e);
  virtual void TouchExit(const engine::PointerEventData& e);

  void onPointerDown(const engine::PointerEventData& e) override { TouchBegin(e); }
  void onPointerUp(const engine::PointerEventData& e) override { TouchEnd(e); }
  void onPointerEnter(const engine::PointerEventData& e) override { TouchEnter(e); }
  void onPointerExit(const engine::PointerEventData& e) override { TouchExit(e); }

  static void registerType();

 protected:
  void touched(const engine::PointerEventData& e, Item_Touch_Events kind);
  void EventCaller(const engine::PointerEventData& e);
};

}  // namespace Z
