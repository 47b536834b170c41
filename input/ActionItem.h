// input/ActionItem.h — Z::ActionItem: a draggable item that is "in action" while its 2D trigger
// area touches an object tagged `_OtherItemTag` (an empty tag matches only untagged-empty
// objects). Picked up or dragged while in action, it shows `_ActionStateImage` (and keeps showing
// it: nothing clears the override). Each drag step sets the "reset" trigger of the object's
// sprite animation, when it has one with that trigger.
// Dependencies: DragableItem, engine/physics (contacts), engine/ui (SpriteAnimation).
#pragma once

#include <string>

#include "engine/data/ResourceRefs.h"
#include "engine/physics/TriggerHandlers.h"
#include "input/DragableItem.h"

namespace Z {

class ItemAnimationHelper;

class ActionItem : public DragableItem, public engine::ContactHandler2D {
 public:
  std::string _OtherItemTag;
  engine::SpriteRef _ActionStateImage;
  ActionState _actionState = ActionState::idle;
  engine::Ref<ItemAnimationHelper> _AnimationHelper;

  ItemAnimationHelper* AnimationHelper() const;
  void AnimationHelper(ItemAnimationHelper* helper);

  void PointerStart() override;
  void PointerDragged() override;

  void onContactBegin2D(engine::SceneObject& other) override;
  void onContactEnd2D(engine::SceneObject& other) override;

  static void registerType();

 private:
  void showActionImage();
};

}  // namespace Z
