/*
 * Holds the shared steps of a drag, called in the order lift, release, settle. Lifting fills the
 * caller's variables, and settling reads the old parent and position back from them.
 */
#include "input/DragSteps.h"

#include "core/SoundManager.h"
#include "engine/ui/CanvasGroup.h"

void liftForDrag(engine::SceneObject& self, engine::Ref<engine::SceneObject>& beingDragged, engine::Vec3& startPosition,
                 engine::Ref<engine::SceneObject>& prevParent) {
  beingDragged.reset(&self);
  startPosition = self.worldPosition();
  prevParent.reset(self.parent());
  if (auto* group = self.getComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  SoundManager::Instance().pickThings();
}

void releaseDrag(engine::SceneObject& self, engine::Ref<engine::SceneObject>& beingDragged) {
  if (beingDragged.get() == &self) beingDragged.reset();
  if (auto* group = self.getComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
}

void settleAfterDrop(engine::SceneObject& self, const engine::SceneObject* prevParent, engine::Vec3 startPosition) {
  // An object without a parent stays where it was dropped.
  if (engine::SceneObject* parent = self.parent()) {
    // Lifted at (3, 2, 0) under A and still under A, it returns to (3, 2, 0); now under B, it goes
    // to B's origin.
    if (parent == prevParent) {
      self.setWorldPosition(startPosition);
    } else {
      self.setLocalPosition({0, 0, 0});  // a slot took it during the drop
    }
  }
  SoundManager::Instance().ButtonClickSound();
}
