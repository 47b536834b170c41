/*
 * Checks the object's canvas group in lateUpdate and swaps the picture the first time the group is
 * not interactable; marked_ then ends the checks, so the swap is never undone here.
 */
#include "effects/TakenMark.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void TakenMark::lateUpdate() {
  if (marked_) return;
  auto* group = object().getComponent<engine::CanvasGroup>();
  if (!group || group->interactable) return;
  if (auto* image = object().getComponent<engine::Image>()) image->sprite = takenSprite;
  marked_ = true;
}

void TakenMark::registerType() {
  engine::registerComponent<TakenMark>("TakenMark", [](auto& b) { b.field("takenSprite", &TakenMark::takenSprite); });
}
