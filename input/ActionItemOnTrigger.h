// input/ActionItemOnTrigger.h — Z::ActionItemOnTrigger: an action item whose sprite animation
// holds while the item is touched: switched off at the touch, on again at the release, which
// also reports the item back on its origin. Without an animation on its object it says so once
// and only reports the touches.
// Dependencies: ActionItem, engine/ui (SpriteAnimation).
#pragma once

#include "input/ActionItem.h"

namespace Z {

class ActionItemOnTrigger : public ActionItem {
 public:
  void TouchBegin(const engine::PointerEventData& e) override;
  void TouchEnd(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  void switchAnimation(bool on);
  bool warned_ = false;
};

}  // namespace Z
