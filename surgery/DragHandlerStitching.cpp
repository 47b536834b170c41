#include "surgery/DragHandlerStitching.h"

#include <optional>

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "input/DragSteps.h"

void DragHandlerStitching::onBeginDrag(const engine::PointerEventData& e) {
  if (dragPointer_ != kNoPointer) return;  // already in another finger
  engine::SceneObject& self = object();
  dragPointer_ = e.pointerId;
  liftForDrag(self, beingDragged, startPosition, prevParent);
}

void DragHandlerStitching::onDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  engine::SceneObject& self = object();
  std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(self, e.position);
  self.setWorldPosition(at ? *at : engine::Vec3(e.position, 0));
  prevParent.reset(self.parent());
}

void DragHandlerStitching::onEndDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  letGo();
  settleAfterDrop(object(), prevParent.get(), startPosition);
}

void DragHandlerStitching::letGo() {
  releaseDrag(object(), beingDragged);
  dragPointer_ = kNoPointer;
}

void DragHandlerStitching::onDisable() {
  if (dragPointer_ != kNoPointer) letGo();
}

void DragHandlerStitching::registerType() {
  engine::registerComponent<DragHandlerStitching>("DragHandlerStitching", [](auto&) {});
  engine::registerStaticReset("DragHandlerStitching", [] { beingDragged.reset(); }, GameWorld::kLevelStatics);
}
