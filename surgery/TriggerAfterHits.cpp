/*
 * Counts hits on a wound section down from its starting number and, once, raises the finished
 * event and swaps the wounds; a pointer press reaches the count only if Gestures::dabs accepts it.
 */
#include "surgery/TriggerAfterHits.h"

#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "surgery/Gestures.h"
#include "surgery/Placing.h"

void TriggerAfterHits::Hit() {
  SoundManager::Instance().PlayIceSound();
  // With totalHits starting at 2, the hits find 2, 1 and 0, so the third completes.
  if (!isDone && totalHits == 0) {
    // Set before the event is raised, so a bound call that hits again cannot complete the section
    // twice.
    isDone = true;
    OnHitsCompeleted.invoke(0);
    engine::Log::info("Section Completed");
    if (CurrentWound) CurrentWound->setActive(false);
    if (NextWound) NextWound->setActive(true);
  }
  --totalHits;
}

void TriggerAfterHits::onEnable() { placing::growHitArea(object()); }

void TriggerAfterHits::onPointerDown(const engine::PointerEventData& e) {
  if (Gestures::dabs(*world(), e.pointerId)) Hit();
}

void TriggerAfterHits::registerType() {
  engine::registerComponent<TriggerAfterHits>("TriggerAfterHits", [](auto& b) {
    b.field("noOfHits", &TriggerAfterHits::noOfHits);
    b.field("isDone", &TriggerAfterHits::isDone);
    b.field("OnHitsCompeleted", &TriggerAfterHits::OnHitsCompeleted);
    b.field("CurrentWound", &TriggerAfterHits::CurrentWound);
    b.field("NextWound", &TriggerAfterHits::NextWound);
    b.method("Hit", &TriggerAfterHits::Hit);
  });
}
