// input/ItemAnimationHelper.h — Z::ItemAnimationHelper: links an object's animation to the
// ActionItem of the same object (captured when created); it does nothing else.
// Dependencies: ActionItem.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Z {

class ActionItem;

class ItemAnimationHelper : public engine::Component {
 public:
  engine::Ref<ActionItem> _item;

  void awake() override;

  static void registerType();
};

}  // namespace Z
