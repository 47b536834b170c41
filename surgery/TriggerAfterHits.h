// surgery/TriggerAfterHits.h — completes one section of a wound after a number of hits: every hit
// plays the ice sound and counts down, and the hit that finds the count at 0 (hit `noOfHits` + 1)
// completes the section once, swapping its wound for the next.
//
// A hit is the pack pressed onto the section: the level binds a press there to Hit, and a finger
// already down that slides the pack onto the section hits it too (once per arrival; the press
// itself is left to that binding, so one touch is never two hits).
// Dependencies: engine/core, engine/ui (pointer events), core/SoundManager, surgery/Tasks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "surgery/Tasks.h"

class TriggerAfterHits : public engine::Component, public engine::PointerEnterHandler {
 public:
  int noOfHits = 1;
  int totalHits = 0;
  bool isDone = false;
  CutAndWoundEvent OnHitsCompeleted;
  engine::Ref<engine::SceneObject> CurrentWound;
  engine::Ref<engine::SceneObject> NextWound;

  void awake() override { totalHits = noOfHits; }
  void Hit();
  void onPointerEnter(const engine::PointerEventData& e) override;

  static void registerType();
};
