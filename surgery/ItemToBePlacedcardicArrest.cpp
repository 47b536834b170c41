/*
 * Collects the pads through onDrop or onPointerClick, which both lead to Take. The static counter
 * is shared by the targets, so whichever one takes the last pad shows the shock button.
 * HeartEffects then starts two routines side by side: flash swaps the glow's sprites, while
 * stopAfterFlash ends both and schedules EndLevel, which asks ApendixManager for the next panel.
 */
#include "surgery/ItemToBePlacedcardicArrest.h"

#include <string>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/GAManager.h"
#include "surgery/ApendixManager.h"
#include "surgery/DragHandlerCardicArrest.h"

engine::SceneObject* ItemToBePlacedcardicArrest::item() const {
  const auto& kids = object().children();
  return kids.empty() ? nullptr : kids.front().get();
}

void ItemToBePlacedcardicArrest::onDrop(const engine::PointerEventData&) {
  // The pad's drag end centres it here.
  if (engine::SceneObject* pad = DragHandlerCardicArrest::beingDragged.get()) Take(*pad, false);
}

void ItemToBePlacedcardicArrest::onPointerClick(const engine::PointerEventData&) {
  if (controlscheme::effective() != ControlScheme::TapToPlace) return;  // under Drag a tap lays nothing
  if (DragHandlerCardicArrest* pad = DragHandlerCardicArrest::picked.get()) Take(pad->object());
}

bool ItemToBePlacedcardicArrest::Take(engine::SceneObject& pad, bool glideOn) {
  // The refusals come before any change, so a refused pad leaves the hint and the counter
  // untouched.
  if (item() || &pad == objectPtr()) return false;
  if (object().name() != pad.name()) return false;  // each pad has a place of its own
  if (engine::SceneObject* hint = Tutorial.get()) {
    hint->setActive(false);
    if (IsDestroy) world()->destroy(hint);
  }
  ++counter;
  // A picked pad is handed to its own handler to settle; a dropped one, or one without a handler,
  // is parented directly.
  if (auto* handler = pad.getComponent<DragHandlerCardicArrest>(); handler && glideOn) {
    handler->settleOn(object());
  } else {
    pad.setParent(objectPtr(), true);
  }
  SoundManager::Instance().PlaySwipeSound();
  // Tested for equality, so the button and the dialogue step come once, on reaching two.
  if (counter == kPads) {
    if (shockButton) shockButton->setActive(true);
    if (DialogueSystem* d = dialogue.get()) d->NextDialogue();
  }
  return true;
}

void ItemToBePlacedcardicArrest::HeartEffects() {
  GAManager::Instance().LogDesignEvent("Activity:ShockButtonPressed:Level" + std::to_string(UserPrefs::currentLevel));
  ApendixManager::TasksEnded(object());            // the shock is the operation's last step
  if (shockButton) shockButton->setActive(false);  // one shock, one panel
  if (engine::Image* glow = shockImage.get()) glow->object().setActive(true);
  startRoutine(flash());
  startRoutine(stopAfterFlash());
  SoundManager::Instance().PlayShockSound();
}

engine::Routine ItemToBePlacedcardicArrest::flash() {
  const size_t frames = shockSprites.size();
  // With three or more sprites the loop has no end and repeats 0, 1, 2, leaving later sprites
  // unused, until stopAfterFlash stops it: about 1.6 / 0.05 = 32 frames. With fewer, each shows
  // once and the last stays.
  for (size_t i = 0; frames >= 3 || i < frames; ++i) {
    if (engine::Image* glow = shockImage.get()) glow->sprite = shockSprites[frames >= 3 ? i % 3 : i];
    co_await engine::Wait(kFrameTime);
  }
}

engine::Routine ItemToBePlacedcardicArrest::stopAfterFlash() {
  co_await engine::Wait(kFlashTime);
  if (engine::Image* glow = shockImage.get()) glow->object().setActive(false);
  // Scheduled rather than awaited, since the stop below would end a wait in this routine.
  schedule("EndLevel", kEndDelay);
  stopAllRoutines();  // the flash, and this one
}

void ItemToBePlacedcardicArrest::EndLevel() {
  if (ApendixManager* phases = ApendixManager::Instance()) phases->CheckNextPanel();
}

void ItemToBePlacedcardicArrest::registerType() {
  engine::registerComponent<ItemToBePlacedcardicArrest>("ItemToBePlacedcardicArrest", [](auto& b) {
    b.field("shockButton", &ItemToBePlacedcardicArrest::shockButton);
    b.field("shockImage", &ItemToBePlacedcardicArrest::shockImage);
    b.field("shockSprites", &ItemToBePlacedcardicArrest::shockSprites);
    b.field("dialogue", &ItemToBePlacedcardicArrest::dialogue);
    b.field("IsDestroy", &ItemToBePlacedcardicArrest::IsDestroy);
    b.field("Tutorial", &ItemToBePlacedcardicArrest::Tutorial);
    b.method("HeartEffects", &ItemToBePlacedcardicArrest::HeartEffects);
    b.method("EndLevel", &ItemToBePlacedcardicArrest::EndLevel);
  });
  // A static outlives the level's objects; a leftover count of 1 would bring the button after a
  // single pad.
  engine::registerStaticReset(
      "ItemToBePlacedcardicArrest", [] { counter = 0; }, GameWorld::kLevelStatics);
}
