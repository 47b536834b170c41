/*
 * Extends the item's touch handlers so that the object's SpriteAnimation is disabled from touch
 * begin to touch end, both through `switchAnimation`.
 */
#include "input/ActionItemOnTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/SpriteAnimation.h"

namespace Z {

void ActionItemOnTrigger::TouchBegin(const engine::PointerEventData& e) {
  Item::TouchBegin(e);
  switchAnimation(false);
}

void ActionItemOnTrigger::TouchEnd(const engine::PointerEventData& e) {
  Item::TouchEnd(e);
  switchAnimation(true);
  // As DragableItem defines it, this sets the state to OnOrigin and raises DragStateChanged; it
  // does not move the object.
  ObjectBackToOrigin();
}

void ActionItemOnTrigger::switchAnimation(bool on) {
  // Looked up at each touch, so an animation added after the warning is still found.
  if (engine::SpriteAnimation* anim = object().getComponent<engine::SpriteAnimation>()) {
    anim->setEnabled(on);
  } else if (!warned_) {
    warned_ = true;
    engine::Log::warn("Z.ActionItemOnTrigger on " + object().path() + " has no SpriteAnimation to hold");
  }
}

void ActionItemOnTrigger::registerType() {
  engine::registerComponent<ActionItemOnTrigger>("Z.ActionItemOnTrigger",
                                                 [](auto& b) { b.template base<ActionItem>(); });
}

}  // namespace Z
