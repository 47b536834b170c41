/*
 * Runs one preparation step from two kinds of instance of the same class. Switch instances meet in
 * the static counter, and the press that brings it to kSwitches makes the horizontal slider
 * usable. The instance holding both sliders passes input to them in update() and reacts to their
 * values, first the horizontal, then the vertical. Both kinds share tickRoutine.
 */
#include "surgery/CardicArrestButtons.h"

#include <string>

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "surgery/ApendixManager.h"

void CardicArrestButtons::SwitchOn(engine::SpriteRef newImage) {
  if (switched_) return;  // a quick second tap before the tick greys the switch out
  switched_ = true;
  startRoutine(tickRoutine());
  if (engine::Image* device = imageToreplace.get()) device->sprite = newImage;
  ++counter;
  engine::Log::info(std::to_string(counter));
  // Each instance adds one at most, so presses 1 and 2 return here and only the third goes on to
  // the slider.
  if (counter != kSwitches) return;
  if (engine::Slider* s = horizontalSlider.get()) {
    s->interactable = true;
  } else {
    engine::Log::warn("CardicArrestButtons on " + object().path() + " has no horizontal slider to unlock");
  }
}

void CardicArrestButtons::SliderValChange() {
  // The comparison is exact: any value short of maxValue changes nothing.
  if (!atMaximum(horizontalSlider.get())) return;
  if (engine::Slider* v = verticalSlider.get()) v->interactable = true;
  if (horizontalSliderAnim) horizontalSliderAnim->setActive(false);
  if (verticalSliderAnim) verticalSliderAnim->setActive(true);
  startRoutine(tickRoutine());
}

void CardicArrestButtons::SliderValChange1() {
  if (charged_ || !atMaximum(verticalSlider.get())) return;
  charged_ = true;  // the panel moves on once, however the value comes back to the top
  if (verticalSliderAnim) verticalSliderAnim->setActive(false);
  // No null check is needed, as atMaximum is false for a missing slider.
  verticalSlider->interactable = false;
  if (DialogueSystem* d = dialogue.get()) d->NextDialogue();
  startRoutine(tickRoutine());
  if (ApendixManager* phases = ApendixManager::Instance()) phases->CheckNextPanel();
}

void CardicArrestButtons::update() {
  // Both references must be set before they are dereferenced below; switches leave here.
  if (!isSliderInstance()) return;
  horizontalGesture_.apply(*horizontalSlider, kLeverHint);
  verticalGesture_.apply(*verticalSlider, kLeverHint);
}

engine::Routine CardicArrestButtons::tickRoutine() {
  if (tick) tick->setActive(true);
  co_await engine::Wait(kTickTime);
  if (tick) tick->setActive(false);
  // Only a switch gets past this: its button and picture go dead once the tick has been shown.
  if (isSliderInstance()) co_return;
  if (auto* button = object().getComponent<engine::Button>()) button->interactable = false;
  if (auto* picture = object().getComponent<engine::Image>()) picture->setEnabled(false);
}

void CardicArrestButtons::registerType() {
  engine::registerComponent<CardicArrestButtons>("CardicArrestButtons", [](auto& b) {
    b.field("tick", &CardicArrestButtons::tick);
    b.field("horizontalSliderAnim", &CardicArrestButtons::horizontalSliderAnim);
    b.field("verticalSliderAnim", &CardicArrestButtons::verticalSliderAnim);
    b.field("imageToreplace", &CardicArrestButtons::imageToreplace);
    b.field("horizontalSlider", &CardicArrestButtons::horizontalSlider);
    b.field("verticalSlider", &CardicArrestButtons::verticalSlider);
    b.field("dialogue", &CardicArrestButtons::dialogue);
    b.method("SwitchOn", &CardicArrestButtons::SwitchOn);
    b.method("SliderValChange", &CardicArrestButtons::SliderValChange);
    b.method("SliderValChange1", &CardicArrestButtons::SliderValChange1);
  });
  // The counter is static and outlives its instances, so a new level must clear it.
  engine::registerStaticReset(
      "CardicArrestButtons", [] { counter = 0; }, GameWorld::kLevelStatics);
}
