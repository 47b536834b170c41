// surgery/TraySlotSlip.h — a tray slot's answer to being tapped when it is not the glowing one:
// the slot shakes, a soft "not that one" sound plays, the message box names the instrument the
// glowing slot holds, and the slip is counted (core/Slips). A tap while no slot of the tray glows
// (between tasks, after the last one) is no slip and gets no answer. The glowing slot is the
// sibling whose "Glow" child is on; the instrument is named after that slot ("Needle": "needle").
// Once the glowing slot's instrument has been picked (it is in the hand or at work), a tap on
// another slot is no slip: the slot still shakes and sounds, and the message box says what to do
// next, the running task's message (the box's own size holds no more than that).
// Dependencies: core/Slips, core/SoundManager, hud/MessageBox, engine/core, engine/ui, the surgery
// sequencers (which task's instrument is out).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/PointerEvents.h"

class TraySlotSlip : public engine::Component, public engine::PointerClickHandler {
 public:
  engine::ClipRef wrongSound;
  float shakeDistance = 10;  // reference pixels either side
  float shakeTime = 0.35f;

  void awake() override;
  void onDisable() override;
  void onPointerClick(const engine::PointerEventData& e) override;

  // True when this slot's glow is on.
  bool Glowing() const;
  // "Not that one. Take the needle: its slot is glowing." for the slot named `glowingSlot`.
  static std::string MessageFor(const std::string& glowingSlot);
  // "Finish with the needle first.": the answer while the glowing slot's instrument is out and its
  // task has no message.
  static std::string FinishFirst(const std::string& glowingSlot);
  // The instrument a slot holds, by the slot's name: "Ice" is "ice pack", "Rod" "rods".
  static std::string InstrumentOf(const std::string& slotName);

  static void registerType();

 private:
  engine::Routine shake();
  engine::Vec2 rest_;
  engine::RoutineId shaking_ = 0;
  bool isShaking_ = false;
};
