#include "surgery/DragHandlerCardicArrest.h"

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "input/DragSteps.h"

void DragHandlerCardicArrest::awake() {
  if (!object().getComponent<engine::CanvasGroup>()) object().addComponent<engine::CanvasGroup>();
}

void DragHandlerCardicArrest::onBeginDrag(const engine::PointerEventData&) {
  engine::SceneObject& self = object();
  dragging_ = true;
  liftForDrag(self, beingDragged, startPosition, prevParent);
  self.setAsLastSibling();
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
  settleAfterDrop(object(), prevParent.get(), startPosition);
}

void DragHandlerCardicArrest::letGo() {
  dragging_ = false;
  releaseDrag(object(), beingDragged);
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
