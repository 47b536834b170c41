/*
 * Moves a pad by drag or by tap. A drag records the starting place and parent, follows the finger,
 * and at its end has three outcomes: a mark already took the pad at the drop, its own mark takes
 * it now, or it glides back. The tap route only marks the pad as `picked`, and the mark does the
 * rest. `beingDragged` and `picked` are shared by all pads, so each exit from a drag or a pick has
 * to clear them.
 */
#include "surgery/DragHandlerCardicArrest.h"

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "input/DragSteps.h"
#include "surgery/Gestures.h"
#include "surgery/ItemToBePlacedcardicArrest.h"
#include "surgery/Placing.h"

void DragHandlerCardicArrest::awake() {
  if (!object().getComponent<engine::CanvasGroup>()) object().addComponent<engine::CanvasGroup>();
}

void DragHandlerCardicArrest::onBeginDrag(const engine::PointerEventData& e) {
  // Two fingers make one gesture: only the first finger down carries a pad.
  if (world()->input().primaryPointer().id != e.pointerId) return;
  engine::SceneObject& self = object();
  unpick();
  engine::tween::cancelAll(self);  // taken again on its way back
  // Set only past the finger check, so onDrag and onEndDrag ignore a drag that was refused there.
  dragging_ = true;
  liftForDrag(self, beingDragged, startPosition, prevParent);
  self.setAsLastSibling();
}

void DragHandlerCardicArrest::onDrag(const engine::PointerEventData& e) {
  if (!dragging_) return;
  engine::SceneObject& self = object();
  if (auto at = engine::ui::screenToCanvasWorld(self, e.position)) self.setWorldPosition(*at);
  // Refreshed on each move, so a different parent in onEndDrag means something took the pad after
  // the last move.
  prevParent.reset(self.parent());
}

// Pad and mark are paired by equal object names, and a mark already holding an item is passed
// over. Null when no free mark bears the name.
ItemToBePlacedcardicArrest* DragHandlerCardicArrest::ownMark() const {
  for (ItemToBePlacedcardicArrest* mark : world()->findObjectsOfType<ItemToBePlacedcardicArrest>())
    if (mark->object().name() == object().name() && !mark->item()) return mark;
  return nullptr;
}

void DragHandlerCardicArrest::onEndDrag(const engine::PointerEventData& e) {
  if (!dragging_) return;
  letGo();
  engine::SceneObject& self = object();
  if (self.parent() != prevParent.get()) {  // a mark took it at the drop
    settleAfterDrop(self, prevParent.get(), startPosition);
    return;
  }
  ItemToBePlacedcardicArrest* mark = ownMark();
  // Gestures::letGo is empty for a cancelled press or one begun before the task was offered. The
  // pad then neither snaps nor counts as a miss; it just glides back.
  const bool judged = mark && Gestures::letGo(*world()).has_value();  // not cut short
  if (judged && placing::inReach(mark->object(), e.position) && mark->Take(self)) return;
  glideBack();
  if (judged && placing::beside(mark->object(), e.position)) placing::missed(kWhere);
}

void DragHandlerCardicArrest::glideBack() {
  engine::tween::moveWorld(object(), startPosition, placing::kGlideTime).setEase(engine::Ease::OutSine);
}

// Parenting comes before the glide because the goal, local zero, is the target's centre. A glide
// back still running is cancelled first, or it would pull the pad the other way.
void DragHandlerCardicArrest::settleOn(engine::SceneObject& target) {
  engine::SceneObject& self = object();
  unpick();
  engine::tween::cancelAll(self);
  self.setParent(&target, true);
  engine::tween::moveLocal(self, {0, 0, 0}, placing::kGlideTime).setEase(engine::Ease::OutSine);
}

void DragHandlerCardicArrest::onPointerClick(const engine::PointerEventData&) {
  if (controlscheme::effective() != ControlScheme::TapToPlace || dragging_) return;
  // prevParent is empty until the first pick or drag, so an untouched pad passes this test.
  if (object().parent() != prevParent.get() && prevParent) return;  // already on its mark
  if (picked.get() == this) {
    unpick();
    return;
  }
  if (DragHandlerCardicArrest* other = picked.get()) other->unpick();
  picked.reset(this);
  prevParent.reset(object().parent());
  object().transform().scale = {kPickedScale, kPickedScale, 1};
  object().setAsLastSibling();
}

// Does nothing unless this very pad is the picked one, so it can be called freely without putting
// down another pad.
void DragHandlerCardicArrest::unpick() {
  if (picked.get() != this) return;
  picked.reset();
  object().transform().scale = {1, 1, 1};
}

void DragHandlerCardicArrest::letGo() {
  dragging_ = false;
  releaseDrag(object(), beingDragged);
}

// A pad not in the finger stays where it is, settled or not. One caught mid-drag jumps straight
// back instead of gliding.
void DragHandlerCardicArrest::onDisable() {
  unpick();
  if (!dragging_) return;
  letGo();
  object().setWorldPosition(startPosition);
}

void DragHandlerCardicArrest::registerType() {
  engine::registerComponent<DragHandlerCardicArrest>("DragHandlerCardicArrest", [](auto&) {});
  engine::registerStaticReset(
      "DragHandlerCardicArrest",
      [] {
        beingDragged.reset();
        picked.reset();
      },
      GameWorld::kLevelStatics);
}
