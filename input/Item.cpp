/*
 * Turns pointer events into item touches. Each handler calls a virtual Touch method, which passes
 * its kind to touched(); that stores the kind in `_itemTouchState`, and EventCaller() then sends
 * it to both sets of subscribers. An override that leaves out the base call therefore changes no
 * state and notifies nobody.
 */
#include "input/Item.h"

#include "core/GameWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

namespace Z {

void Item::awake() { _itemImage.reset(object().getComponent<engine::Image>()); }

void Item::TouchBegin(const engine::PointerEventData& e) { touched(e, Item_Touch_Events::OnTouchStart); }
void Item::TouchEnd(const engine::PointerEventData& e) { touched(e, Item_Touch_Events::OnTouchEnd); }
void Item::TouchEnter(const engine::PointerEventData& e) { touched(e, Item_Touch_Events::OnTouchEnter); }
void Item::TouchExit(const engine::PointerEventData& e) { touched(e, Item_Touch_Events::OnTouchExit); }

void Item::touched(const engine::PointerEventData& e, Item_Touch_Events kind) {
  // Must be stored before EventCaller(), which takes the kind from this field and not from a
  // parameter.
  _itemTouchState = kind;
  EventCaller(e);
}

void Item::EventCaller(const engine::PointerEventData& e) {
  ItemTouchEvents.invoke(e, _itemTouchState);
  itemTouched.invoke(this, _itemTouchState);
}

void Item::registerType() {
  engine::registerEnum<Item_Touch_Events>("Item_Touch_Events", {{"OnTouchEnter", Item_Touch_Events::OnTouchEnter},
                                                                {"OnTouchExit", Item_Touch_Events::OnTouchExit},
                                                                {"OnTouchStart", Item_Touch_Events::OnTouchStart},
                                                                {"OnTouchEnd", Item_Touch_Events::OnTouchEnd}});
  // Item has no field of this type or of ActionState; both are registered here along with its own
  // enum.
  engine::registerEnum<Item_Drag_State>("Item_Drag_State", {{"OnOrigin", Item_Drag_State::OnOrigin},
                                                            {"MovingBack", Item_Drag_State::MovingBack},
                                                            {"Draging", Item_Drag_State::Draging},
                                                            {"performingAction", Item_Drag_State::performingAction}});
  engine::registerEnum<ActionState>("ActionState", {{"idle", ActionState::idle}, {"inAction", ActionState::inAction}});
  engine::registerComponent<Item>("Z.Item", [](auto& b) { b.field("_itemTouchState", &Item::_itemTouchState); });
  // `itemTouched` is static and outlives the level's objects, so without this reset their
  // listeners would stay subscribed into the next level.
  engine::registerStaticReset(
      "Z.Item", [] { itemTouched.removeAllListeners(); }, GameWorld::kLevelStatics);
}

}  // namespace Z
