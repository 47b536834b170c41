/*
 * Carries out one stitch: count it, end the sequencers' task when the count is complete, then
 * animate the point. Stitch leads through Cut, which owns the shared count, and AnimPlayDelay,
 * which schedules InvokeStitching until the frames run out. Cut and the animation steps are also
 * registered by name, so they can be called without Stitch.
 */
#include "surgery/StitchingWound.h"

#include <string>

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "input/DraggHandler.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/CuttingPanelManager.h"

void StitchingWound::awake() {
  if (!myImage) myImage.reset(object().getComponent<engine::Image>());
}

void StitchingWound::onEnable() {
  if (removeImage) removeImage->setActive(false);
}

void StitchingWound::Stitch() {
  // A point with an empty StitchImage adds nothing to the count here. On the completing stitch,
  // the EndTask calls run before the animation is scheduled.
  if (!StitchImage.empty()) Cut(StitchImage);
  AnimPlayDelay();
  SoundManager::Instance().PlayStitchSound();
  if (Wound) Wound->setActive(false);
  if (stitchDraggHandler) stitchDraggHandler->setEnabled(true);
  engine::Log::info("Stitching");
}

void StitchingWound::Cut(engine::SpriteRef nextImage) {
  if (TutorialImage) TutorialImage->setActive(false);
  ++countStitch;
  engine::Log::info(std::to_string(countStitch) + " : " + std::to_string(ReqNoOfStitches));
  if (appendixImage) appendixImage->sprite = nextImage;
  // Equality makes the end fire once per count: with 3 required, the third stitch ends the task
  // and a fourth returns here.
  if (countStitch != ReqNoOfStitches) return;
  engine::Log::info("Complete called on " + object().name());
  // The installed hook takes precedence over the direct lookup, so the cutting panel is not ended
  // twice. The cut-and-wound sequencer is looked up separately and may end its task on the same
  // stitch.
  if (endCuttingPanelTask) {
    endCuttingPanelTask();
  } else if (world()->findObjectOfType<CuttingPanelManager>()) {
    CuttingPanelManager::Instance().EndTask();
  }
  if (world()->findObjectOfType<CutAndWoundManager>()) CutAndWoundManager::Instance().EndTask();
}

void StitchingWound::AnimPlayDelay() {
  if (myImage) myImage->setEnabled(true);
  // stitchIndex is not rewound here, so a point whose frames have all played shows no more, and
  // its first tick cancels the repeat.
  scheduleRepeating("InvokeStitching", kFirstFrameDelay, Stitch_Rate);
}

void StitchingWound::InvokeStitching() {
  engine::Log::info("assign sprite");
  const size_t frames = stitchImage.size();
  // Covers an empty frame list and a start index from data that is negative or past the end.
  if (stitchIndex < 0 || static_cast<size_t>(stitchIndex) >= frames) {
    cancelScheduled("InvokeStitching");
    return;
  }
  if (myImage) myImage->sprite = stitchImage[static_cast<size_t>(stitchIndex)];
  ++stitchIndex;
  // With 3 frames and a start at 0, the third call shows frame 2 and cancels at once, without
  // waiting for an idle tick.
  if (static_cast<size_t>(stitchIndex) >= frames) cancelScheduled("InvokeStitching");
}

void StitchingWound::registerType() {
  engine::registerComponent<StitchingWound>("StitchingWound", [](auto& b) {
    b.field("removeImage", &StitchingWound::removeImage);
    b.field("ReqNoOfStitches", &StitchingWound::ReqNoOfStitches);
    b.field("stitchImage", &StitchingWound::stitchImage);
    b.field("appendixImage", &StitchingWound::appendixImage);
    b.field("myImage", &StitchingWound::myImage);
    b.field("StitchImage", &StitchingWound::StitchImage);
    b.field("Wound", &StitchingWound::Wound);
    b.field("stitchDraggHandler", &StitchingWound::stitchDraggHandler);
    b.field("Stitch_Rate", &StitchingWound::Stitch_Rate);
    b.field("stitchIndex", &StitchingWound::stitchIndex);
    b.field("TutorialImage", &StitchingWound::TutorialImage);
    b.method("Stitch", &StitchingWound::Stitch);
    b.method("Cut", &StitchingWound::Cut);
    b.method("AnimPlayDelay", &StitchingWound::AnimPlayDelay);
    b.method("InvokeStitching", &StitchingWound::InvokeStitching);
  });
  // countStitch belongs to the class and outlives the level's objects, so its reset is registered
  // along with the type.
  engine::registerStaticReset(
      "StitchingWound", [] { countStitch = 0; }, GameWorld::kLevelStatics);
}
