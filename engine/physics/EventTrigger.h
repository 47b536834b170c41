// engine/physics/EventTrigger.h — raises bound calls from data when its object hears a pointer
// event or a trigger contact, so level data can wire touches and contacts straight to methods
// (a hit counter's Hit, a panel's SetActive) without a component of its own for each.
//
//   {"type": "EventTrigger", "onPointerClick": [{"target": ".", "type": "HitCounter", "method": "Hit"}],
//    "onTriggerEnter": [...], "contactTag": "Tool"}
//
// Pointer events come as PointerEvents.h describes: the object (or a child) needs a graphic that
// pointers hit, and the trigger takes down, up, click, enter, exit and drop for its object, so an
// ancestor no longer hears those. Trigger contacts need a trigger area on the object; 2D and 3D
// contacts alike raise onTriggerEnter and onTriggerExit, only for other objects tagged
// `contactTag` when it is set.
// Dependencies: engine/data (BoundEvent), engine/ui (PointerEvents), TriggerHandlers.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/data/BoundEvent.h"
#include "engine/physics/TriggerHandlers.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public DropHandler,
                     public ContactHandler2D,
                     public ContactHandler3D {
 public:
  // Data names them "onPointerDown", "onPointerUp" … "onDrop", "onTriggerEnter", "onTriggerExit".
  BoundEvent pointerDown;
  BoundEvent pointerUp;
  BoundEvent pointerClick;
  BoundEvent pointerEnter;
  BoundEvent pointerExit;
  BoundEvent drop;
  BoundEvent triggerEnter;
  BoundEvent triggerExit;
  std::string contactTag;  // empty: contacts with any object

  void onPointerDown(const PointerEventData&) override { pointerDown.invoke(); }
  void onPointerUp(const PointerEventData&) override { pointerUp.invoke(); }
  void onPointerClick(const PointerEventData&) override { pointerClick.invoke(); }
  void onPointerEnter(const PointerEventData&) override { pointerEnter.invoke(); }
  void onPointerExit(const PointerEventData&) override { pointerExit.invoke(); }
  void onDrop(const PointerEventData&) override { drop.invoke(); }
  void onContactBegin2D(SceneObject& other) override { contact(other, triggerEnter); }
  void onContactEnd2D(SceneObject& other) override { contact(other, triggerExit); }
  void onContactBegin3D(SceneObject& other) override { contact(other, triggerEnter); }
  void onContactEnd3D(SceneObject& other) override { contact(other, triggerExit); }

 private:
  void contact(SceneObject& other, const BoundEvent& event) const;
};

}  // namespace engine
