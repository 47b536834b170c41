#include "surgery/DragHandlerCardicArrest.h"

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

void DragHandlerCardicArrest::awake() {
  if (!object().getComponent<engine::CanvasGroup>()) object().addComponent<engine::CanvasGroup>();
}

void DragHandlerCardicArrest::onBeginDrag(const engine::PointerEventData&) {
  engine::SceneObject& self = object();
  dragging_ = true;
  beingDragged.reset(&self);
  startPosition = self.worldPosition();
  prevParent.reset(self.parent());
  if (auto* group = self.getComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  self.setAsLastSibling();
  SoundManager::Instance().pickThings();
}

void DragHandlerCardicArrest::onDrag(const engine::PointerEventData& e) {
  if (!dragging_) return;
  engine::SceneObject& self = object();
  if (auto at = engine::ui::screenToCanvasWorld(self, e.position)) self.setWorldPosition(*at);
  prevParent.reset(self.parent());
}

void DragHandlerCardicArrest::onEndDrag(const engine::PointerEventData&) {
  if (!dragging_) return;
  letGo();
  engine::SceneObject& self = object();
  if (engine::SceneObject* parent = self.parent()) {
    if (parent == prevParent.get()) {
      self.setWorldPosition(startPosition);
    } else {
      self.setLocalPosition({0, 0, 0});  // a target took it during the drop
    }
  }
  SoundManager::Instance().ButtonClickSound();
}

void DragHandlerCardicArrest::letGo() {
  dragging_ = false;
  if (beingDragged.get() == objectPtr()) beingDragged.reset();
  if (auto* group = object().getComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
}

void DragHandlerCardicArrest::onDisable() {
  if (!dragging_) return;
  letGo();
  object().setWorldPosition(startPosition);
}

void DragHandlerCardicArrest::registerType() {
  engine::registerComponent<DragHandlerCardicArrest>("DragHandlerCardicArrest", [](auto&) {});
  engine::registerStaticReset("DragHandlerCardicArrest", [] { beingDragged.reset(); }, GameWorld::kLevelStatics);
}
