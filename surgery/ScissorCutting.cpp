/*
 * Handles the points where the player snips, drills and screws. At start a point takes over its
 * Button's onClick; update fills held while a finger rests on it, and finishHold then invokes the
 * taken event. Cut, Drill and Screw add to a static count shared by all instances, and the one
 * that reaches kCuts or kPoints ends the task and sets it back to 0. Drill and Screw play their
 * pictures in routines, at the end of which the point is destroyed.
 */
#include "surgery/ScissorCutting.h"

#include <algorithm>
#include <utility>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/Gestures.h"
#include "surgery/SequencerCommon.h"

void ScissorCutting::start() {
  auto* button = object().getComponent<engine::Button>();
  // An object without a Button is not a hold point: update passes over it, while Cut, Drill and
  // Screw can still be called on it.
  if (!button) return;
  isPoint_ = true;
  // The exchange leaves the button's own onClick empty, so a plain press sets nothing off before
  // the hold is complete.
  onHeld_ = std::exchange(button->onClick, {});
  const float grow = controlscheme::toleranceFactor();
  // Scaling the object widens the area fingerOn tests too, since the finger is brought into the
  // object's own space. The scale is multiplied, not set: 0.8 at a factor of 1.5 becomes 1.2.
  object().transform().scale.x *= grow;
  object().transform().scale.y *= grow;
  if (ring) ring->setFillAmount(held / kHoldSeconds);
}

bool ScissorCutting::fingerOn() const {
  const engine::PointerState p = world()->input().primaryPointer();
  if (!p.seen || !p.held || !Gestures::fresh(*world(), p.id)) return false;
  const auto at = engine::ui::screenToLocal(object(), p.position);
  // A finger that cannot be mapped into the object's space counts as off the point.
  return at && object().localRect().contains(*at);
}

void ScissorCutting::update() {
  if (!isPoint_ || done_ || world()->time().timeScale == 0) return;
  // Lifting the finger resets only the sound's timer. held keeps its value, so the next touch goes
  // on from there.
  if (!fingerOn()) {
    whirrLeft_ = 0;
    return;
  }
  const bool tap = controlscheme::effective() == ControlScheme::TapToPlace;
  // The timer is 0 when a finger arrives, so the sound starts on the first frame with time passing
  // and then repeats every kWhirrEvery seconds.
  if ((whirrLeft_ -= world()->time().deltaTime) <= 0) {
    SoundManager::Instance().PlaySoundEffect(holdSound);
    whirrLeft_ = kWhirrEvery;
  }
  // Under Tap to place the first frame of touch fills the hold at once. Otherwise the frame's time
  // is added and capped, so the ring never passes full.
  held = tap ? kHoldSeconds : std::min(kHoldSeconds, held + world()->time().deltaTime);
  if (ring) ring->setFillAmount(held / kHoldSeconds);
  if (held >= kHoldSeconds) finishHold();
}

void ScissorCutting::finishHold() {
  // Set before the event is invoked, so update cannot finish the same hold again, whatever the
  // event does.
  done_ = true;
  SoundManager::Instance().PlaySoundEffect(doneSound);
  onHeld_.invoke();
}

void ScissorCutting::Cut(engine::SpriteRef nextImage) {
  setShown(Tutorial.get(), false);
  SoundManager::Instance().PlaySoundEffect(SoundManager::Instance().scisssorsSound);
  ++count;
  if (appendixImage) appendixImage->sprite = nextImage;
  // The count spans instances, so the cuts may be spread over several objects. It is set back to 0
  // so that a later task starts its own count.
  if (count == kCuts) {
    CuttingPanelManager::Instance().EndTask();
    count = 0;
  }
}

// The finished hole or screw appears and the point stops taking presses, so it is used once.
void ScissorCutting::takePoint() {
  const auto& kids = object().children();
  if (!kids.empty()) kids.front()->setActive(true);
  if (auto* button = object().getComponent<engine::Button>()) button->interactable = false;
}

void ScissorCutting::Drill() {
  setShown(Tutorial.get(), false);
  setShown(drill.get(), false);
  ++count;
  SoundManager::Instance().PlayLaserSound();
  // Done before the frames start, so the button takes no second press while they play.
  takePoint();
  startRoutine(drilling());
}

engine::Routine ScissorCutting::drilling() {
  for (size_t i = 0; i < drillSprites.size(); ++i) {
    if (animShow) animShow->sprite = drillSprites[i];
    co_await engine::Wait(kFrameTime);
  }
  setShown(nextDrill.get(), true);
  // The drill comes back for the next point; on the last point the block below hides it again.
  setShown(drill.get(), true);
  if (count == kPoints) {
    setShown(screwes.get(), true);
    setShown(drill.get(), false);
    count = 0;
    CuttingPanelManager::Instance().EndTask();
  }
  // Last, because this routine is started on the object it removes.
  world()->destroy(objectPtr());
}

void ScissorCutting::Screw() {
  setShown(Tutorial.get(), false);
  setShown(screw.get(), false);
  ++count;
  SoundManager::Instance().PlaySoundEffect(SoundManager::Instance().scisssorsSound);
  takePoint();
  startRoutine(screwing());
}

engine::Routine ScissorCutting::screwing() {
  for (size_t i = 0; i < screwSprites.size(); ++i) {
    if (animShowScrew) {
      // The picture's object is switched on with the first frame, so it may start hidden; an empty
      // list leaves it as it was.
      if (!animShowScrew->object().activeSelf()) animShowScrew->object().setActive(true);
      animShowScrew->sprite = screwSprites[i];
    }
    co_await engine::Wait(kFrameTime);
  }
  setShown(nextScrew.get(), true);
  setShown(screw.get(), true);
  if (count == kPoints) {
    // In contrast to drilling, which shows `screwes` at its last point, the last screw hides it.
    setShown(screwes.get(), false);
    setShown(screw.get(), false);
    count = 0;
    // This point's routine closes the back, so the level keeps its points outside `screwes`.
    co_await backClosing();
    // Leaves before the destroy below, as backClosing has already asked for this object's removal.
    co_return;
  }
  world()->destroy(objectPtr());
}

engine::Routine ScissorCutting::backClosing() {
  // The rods are found by name in the world, and one that is not there is skipped.
  for (const char* loose : {"rod1", "rod2"})
    if (engine::SceneObject* rod = world()->find(loose)) world()->destroy(rod);
  SoundManager::Instance().PlaySwipeSound();
  for (size_t i = 0; i < backCloseSprites.size(); ++i) {
    if (backImage) backImage->sprite = backCloseSprites[i];
    co_await engine::Wait(kFrameTime);
  }
  // The task ends only after the back's last frame has had its wait; then the stitching area takes
  // the place of the back's picture.
  CuttingPanelManager::Instance().EndTask();
  setShown(stitchArea.get(), true);
  if (backImage) backImage->object().setActive(false);
  world()->destroy(objectPtr());
}

void ScissorCutting::registerType() {
  engine::registerComponent<ScissorCutting>("ScissorCutting", [](auto& b) {
    b.field("nextDrill", &ScissorCutting::nextDrill);
    b.field("nextScrew", &ScissorCutting::nextScrew);
    b.field("drill", &ScissorCutting::drill);
    b.field("screw", &ScissorCutting::screw);
    b.field("stitchArea", &ScissorCutting::stitchArea);
    b.field("screwes", &ScissorCutting::screwes);
    b.field("drillSprites", &ScissorCutting::drillSprites);
    b.field("screwSprites", &ScissorCutting::screwSprites);
    b.field("backCloseSprites", &ScissorCutting::backCloseSprites);
    b.field("appendixImage", &ScissorCutting::appendixImage);
    b.field("backImage", &ScissorCutting::backImage);
    b.field("animShow", &ScissorCutting::animShow);
    b.field("animShowScrew", &ScissorCutting::animShowScrew);
    b.field("Tutorial", &ScissorCutting::Tutorial);
    b.field("ring", &ScissorCutting::ring);
    b.field("holdSound", &ScissorCutting::holdSound);
    b.field("doneSound", &ScissorCutting::doneSound);
    b.field("held", &ScissorCutting::held);
    b.method("Cut", &ScissorCutting::Cut);
    b.method("Drill", &ScissorCutting::Drill);
    b.method("Screw", &ScissorCutting::Screw);
  });
  // The count outlives its objects. Left over from a level abandoned halfway, it would make the
  // next level's task end too soon.
  engine::registerStaticReset(
      "ScissorCutting", [] { count = 0; }, GameWorld::kLevelStatics);
}
