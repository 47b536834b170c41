// engine/ui/CanvasGroup.h — settings inherited by an object and everything under it: alpha
// (multiplied down the tree), interactable (buttons and sliders under a non-interactable group
// ignore pointers) and blocksRaycasts (graphics under a group that does not block are not hit by
// pointers, so what lies beneath receives the events). ignoreParentGroups starts afresh here.
// A disabled CanvasGroup has no effect.
// Dependencies: engine/core.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class SceneObject;

class CanvasGroup : public UiComponent {
 public:
  CanvasGroup() : UiComponent(UiKind::CanvasGroup) {}

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void setAlpha(float a) { alpha = clamp01(a); }
  void setInteractable(bool on) { interactable = on; }
  void setBlocksRaycasts(bool on) { blocksRaycasts = on; }

  // Whether the groups at and above `obj` allow interaction.
  static bool allowsInteraction(const SceneObject& obj);
  // The alpha of the groups at and above `obj` multiplied together.
  static float inheritedAlpha(const SceneObject& obj);
};

}  // namespace engine
