#include "surgery/DragHandlerStitching.h"

#include <optional>

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

void DragHandlerStitching::onBeginDrag(const engine::PointerEventData& e) {
  if (dragPointer_ != kNoPointer) return;  // already in another finger
  engine::SceneObject& self = object();
  dragPointer_ = e.pointerId;
  beingDragged.reset(&self);
  startPosition = self.worldPosition();
  prevParent.reset(self.parent());
  if (auto* group = self.getComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  SoundManager::Instance().pickThings();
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
  engine::SceneObject& self = object();
  if (engine::SceneObject* parent = self.parent()) {
    if (parent == prevParent.get()) {
      self.setWorldPosition(startPosition);
    } else {
      self.setLocalPosition({0, 0, 0});  // a stitch point took it during the drop
    }
  }
  SoundManager::Instance().ButtonClickSound();  // heard also when it just goes back
}

void DragHandlerStitching::letGo() {
  if (beingDragged.get() == objectPtr()) beingDragged.reset();
  if (auto* group = object().getComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  dragPointer_ = kNoPointer;
}

void DragHandlerStitching::onDisable() {
  if (dragPointer_ != kNoPointer) letGo();
}

void DragHandlerStitching::registerType() {
  engine::registerComponent<DragHandlerStitching>("DragHandlerStitching", [](auto&) {});
  engine::registerStaticReset("DragHandlerStitching", [] { beingDragged.reset(); }, GameWorld::kLevelStatics);
}
