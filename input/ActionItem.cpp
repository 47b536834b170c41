/*
 * Contacts and pointer steps meet in `_actionState`: touching the tagged object sets it, the end
 * of such a contact clears it, and the pointer overrides read it to decide whether to swap the
 * picture. A contact alone therefore changes no picture; the next press or drag step does.
 */
#include "input/ActionItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/SpriteAnimation.h"
#include "input/ItemAnimationHelper.h"

namespace Z {

ItemAnimationHelper* ActionItem::AnimationHelper() const { return _AnimationHelper.get(); }
void ActionItem::AnimationHelper(ItemAnimationHelper* helper) { _AnimationHelper.reset(helper); }

void ActionItem::PointerStart() {
  // The base step runs first, so the drag state and the pick-up sound stay those of a plain
  // draggable item.
  DragableItem::PointerStart();
  showActionImage();
}

void ActionItem::PointerDragged() {
  DragableItem::PointerDragged();
  showActionImage();
  engine::SpriteAnimation* anim = object().getComponent<engine::SpriteAnimation>();
  if (!anim) return;
  // Only an animation that knows the trigger is asked: any other would log a refusal every step.
  for (const engine::SpriteSequence& s : anim->sequences)
    if (s.trigger == "reset") {
      anim->SetTrigger("reset");
      // One match is enough: several sequences sharing the trigger still get it set once per step.
      return;
    }
}

void ActionItem::showActionImage() {
  if (_actionState != ActionState::inAction) return;
  if (engine::Image* image = _itemImage.get()) image->overrideSprite = _ActionStateImage;
}

void ActionItem::onContactBegin2D(engine::SceneObject& other) {
  engine::Log::info(" Triggered " + object().name() + " with " + other.name());
  if (other.tag() == _OtherItemTag) _actionState = ActionState::inAction;
}

void ActionItem::onContactEnd2D(engine::SceneObject& other) {
  // Parting from an object with another tag leaves the state alone, so brushing past it does not
  // end the action.
  if (other.tag() == _OtherItemTag) _actionState = ActionState::idle;
}

void ActionItem::registerType() {
  engine::registerComponent<ActionItem>("Z.ActionItem", [](auto& b) {
    b.template base<DragableItem>();
    b.field("_OtherItemTag", &ActionItem::_OtherItemTag);
    b.field("_ActionStateImage", &ActionItem::_ActionStateImage);
    b.field("_actionState", &ActionItem::_actionState);
    b.field("_AnimationHelper", &ActionItem::_AnimationHelper);
  });
}

}  // namespace Z
