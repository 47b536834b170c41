#include "surgery/CheckInteraction.h"

#include "engine/data/TypeRegistry.h"

void CheckInteraction::update() {
  if (isFinished) return;
  for (const auto& group : ButtonsToCheck)
    if (const engine::CanvasGroup* g = group.get(); g && (g->blocksRaycasts || g->interactable)) return;
  isFinished = true;  // before the event: a handler that reaches back here must not fire it again
  OnCompleteOfInteraction.invoke(0);
}

void CheckInteraction::registerType() {
  engine::registerComponent<CheckInteraction>("CheckInteraction", [](auto& b) {
    b.field("ButtonsToCheck", &CheckInteraction::ButtonsToCheck);
    b.field("OnCompleteOfInteraction", &CheckInteraction::OnCompleteOfInteraction);
    b.field("isFinished", &CheckInteraction::isFinished);
  });
}
