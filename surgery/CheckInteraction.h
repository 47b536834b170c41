// surgery/CheckInteraction.h — notices when a group of buttons has been used up: every frame until
// then it looks at its canvas groups, and once none of them blocks pointer hits or is interactable
// any more it raises OnCompleteOfInteraction (value 0), once. With no groups listed it fires on
// its first frame. A group that is gone counts as used. The buttons switch their own group off
// when pressed (in the template data), so the order of presses does not matter.
// Dependencies: engine/core, engine/ui (CanvasGroup), surgery/Tasks (CutAndWoundEvent).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "surgery/Tasks.h"

class CheckInteraction : public engine::Component {
 public:
  std::vector<engine::Ref<engine::CanvasGroup>> ButtonsToCheck;
  CutAndWoundEvent OnCompleteOfInteraction;
  bool isFinished = false;

  void update() override;

  static void registerType();
};
