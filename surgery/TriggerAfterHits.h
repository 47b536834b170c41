// surgery/TriggerAfterHits.h — completes one section of a wound after a number of hits: every hit
// plays the ice sound and counts down, and the hit that finds the count at 0 (hit `noOfHits` + 1)
// completes the section once, swapping its wound for the next.
//
// A hit is a dab: the pack pressed onto the section in a press of its own, by the first finger,
// after the pack was offered (surgery/Gestures; under Tap to place, a tap). A pack slid onto the
// section with the finger down hits nothing, so a stroke across several sections takes at most
// the one it pressed on. Under Steady hand (and in Kids mode) the patch takes a press half again
// as far out (placing::growHitArea). `Hit` is the hit itself, for bindings that count one whatever the touch.
// Dependencies: engine/core, engine/ui (pointer events), core/SoundManager, surgery/Tasks,
// surgery/Gestures.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "surgery/Tasks.h"

class TriggerAfterHits : public engine::Component, public engine::PointerDownHandler {
 public:
  int noOfHits = 1;
  int totalHits = 0;
  bool isDone = false;
  CutAndWoundEvent OnHitsCompeleted;
  engine::Ref<engine::SceneObject> CurrentWound;
  engine::Ref<engine::SceneObject> NextWound;

  void awake() override { totalHits = noOfHits; }
  void onEnable() override;  // the patch takes the finger farther out under steady targets
  void Hit();
  void onPointerDown(const engine::PointerEventData& e) override;

  static void registerType();
};
