/*
 * Finds the ActionItem on its own object in awake(), which needs the full class included here, and
 * registers no fields.
 */
#include "input/ItemAnimationHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "input/ActionItem.h"

namespace Z {

void ItemAnimationHelper::awake() { _item.reset(object().getComponent<ActionItem>()); }

void ItemAnimationHelper::registerType() {
  engine::registerComponent<ItemAnimationHelper>("Z.ItemAnimationHelper", [](auto&) {});
}

}  // namespace Z
