/*
 * Gathers the type registration of the input components in one call. DragDirection is registered
 * here, ahead of the component that has a field of that type, while Item::registerType() registers
 * the enums of the item family itself.
 */
#include "input/InputTypes.h"

#include "engine/data/TypeRegistry.h"
#include "input/ActionItem.h"
#include "input/ActionItemOnTrigger.h"
#include "input/DragableItem.h"
#include "input/DraggHandler.h"
#include "input/IEventSystemItemDrag.h"
#include "input/Item.h"
#include "input/ItemAnimationHelper.h"

void registerInputTypes() {
  engine::registerEnum<DragDirection>("DragDirection", {{"horizontal", DragDirection::horizontal},
                                                        {"vertical", DragDirection::vertical},
                                                        {"both", DragDirection::both}});
  IEventSystemItemDrag::registerType();
  Z::Item::registerType();
  Z::DragableItem::registerType();
  Z::ActionItem::registerType();
  Z::ActionItemOnTrigger::registerType();
  Z::ItemAnimationHelper::registerType();
  DraggHandler::registerType();
}
