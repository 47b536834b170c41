// surgery/TriggerAfterHits.h — completes one section of a wound after a number of hits: every hit
// plays the ice sound and counts down, and the hit that finds the count at 0 (hit `noOfHits` + 1)
// completes the section once, swapping its wound for the next.
// Dependencies: engine/core, core/SoundManager, surgery/Tasks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "surgery/Tasks.h"

class TriggerAfterHits : public engine::Component {
 public:
  int noOfHits = 1;
  int totalHits = 0;
  bool isDone = false;
  CutAndWoundEvent OnHitsCompeleted;
  engine::Ref<engine::SceneObject> CurrentWound;
  engine::Ref<engine::SceneObject> NextWound;

  void awake() override { totalHits = noOfHits; }
  void Hit();

  static void registerType();
};
