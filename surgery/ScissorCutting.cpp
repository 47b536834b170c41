#include "surgery/ScissorCutting.h"

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/SequencerCommon.h"

void ScissorCutting::Cut(engine::SpriteRef nextImage) {
  setShown(Tutorial.get(), false);
  SoundManager::Instance().PlaySoundEffect(SoundManager::Instance().scisssorsSound);
  ++count;
  if (appendixImage) appendixImage->sprite = nextImage;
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
  takePoint();
  startRoutine(drilling());
}

engine::Routine ScissorCutting::drilling() {
  for (size_t i = 0; i < drillSprites.size(); ++i) {
    if (animShow) animShow->sprite = drillSprites[i];
    co_await engine::Wait(kFrameTime);
  }
  setShown(nextDrill.get(), true);
  setShown(drill.get(), true);
  if (count == kPoints) {
    setShown(screwes.get(), true);
    setShown(drill.get(), false);
    count = 0;
    CuttingPanelManager::Instance().EndTask();
  }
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
      if (!animShowScrew->object().activeSelf()) animShowScrew->object().setActive(true);
      animShowScrew->sprite = screwSprites[i];
    }
    co_await engine::Wait(kFrameTime);
  }
  setShown(nextScrew.get(), true);
  setShown(screw.get(), true);
  if (count == kPoints) {
    setShown(screwes.get(), false);
    setShown(screw.get(), false);
    count = 0;
    // This point's routine closes the back, so the level keeps its points outside `screwes`.
    co_await backClosing();
    co_return;
  }
  world()->destroy(objectPtr());
}

engine::Routine ScissorCutting::backClosing() {
  for (const char* loose : {"rod1", "rod2"})
    if (engine::SceneObject* rod = world()->find(loose)) world()->destroy(rod);
  SoundManager::Instance().PlaySwipeSound();
  for (size_t i = 0; i < backCloseSprites.size(); ++i) {
    if (backImage) backImage->sprite = backCloseSprites[i];
    co_await engine::Wait(kFrameTime);
  }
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
    b.method("Cut", &ScissorCutting::Cut);
    b.method("Drill", &ScissorCutting::Drill);
    b.method("Screw", &ScissorCutting::Screw);
  });
  engine::registerStaticReset("ScissorCutting", [] { count = 0; }, GameWorld::kLevelStatics);
}
