#include "surgery/GlassToBePlaced.h"

#include <optional>

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/OperationTray.h"

void GlassToBePlaced::start() {
  originalPosition = object().worldPosition();
  previousParent.reset(object().parent());
}

void GlassToBePlaced::pickUp() {
  if (isEntered || isGlassInTray || GlassPieceParents::IsGlassInScissor) return;
  isEntered = true;
  GlassPieceParents::IsGlassInScissor = true;
  SoundManager::Instance().pickThings();
}

void GlassToBePlaced::onBeginDrag(const engine::PointerEventData&) {
  // The forceps hold one shard: a second finger on another shard does not take it as well.
  if (!isEntered && GlassPieceParents::IsGlassInScissor) return;
  isEntered = true;
}

void GlassToBePlaced::onEndDrag(const engine::PointerEventData&) { isSitExit(); }

void GlassToBePlaced::isSitExit() {
  if (!isEntered) return;
  object().setParent(previousParent.get(), true);
  object().setWorldPosition(originalPosition);
  isEntered = false;
  // Only one shard is ever carried, and it is this one: the forceps are empty again.
  GlassPieceParents::IsGlassInScissor = false;
}

void GlassToBePlaced::update() {
  if (isEntered && !isEnteredinCollider) {
    const engine::PointerState p = world()->input().primaryPointer();
    if (p.seen) {
      std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(object(), p.position);
      object().setWorldPosition((at ? *at : engine::Vec3(p.position, 0)) + OffSetPosition);
    }
    if (overFullTray_ && !p.held) {
      isSitExit();
      overFullTray_ = false;
    }
  }
  if (!jobFinished && GlassesPaced == NoOfGlasses) {
    jobFinished = true;
    GlassesPaced = 0;
    CutAndWoundManager::Instance().EndTask();
    engine::Log::info("Glass to be call");
  }
}

void GlassToBePlaced::onContactBegin3D(engine::SceneObject& other) {
  if (other.tag() != "tray" || isEnteredinCollider) return;
  auto* tray = other.getComponent<OperationTray>();
  const int place = tray ? tray->TrayPointIndexes : -1;
  engine::SceneObject* spot = nullptr;
  if (tray && place >= 0 && static_cast<size_t>(place) < tray->TrayPoints.size())
    spot = tray->TrayPoints[static_cast<size_t>(place)].get();
  if (!spot) {
    overFullTray_ = true;  // no free place: the shard stays in the forceps
    return;
  }
  object().setParent(&other, true);
  isEntered = false;
  GlassPieceParents::IsGlassInScissor = false;
  isEnteredinCollider = true;
  ++GlassesPaced;
  isGlassInTray = true;
  object().setWorldPosition(spot->worldPosition());
  ++tray->TrayPointIndexes;
  SoundManager::Instance().ButtonClickSound();
}

void GlassToBePlaced::onContactEnd3D(engine::SceneObject& other) {
  if (other.tag() == "tray") overFullTray_ = false;
}

void GlassToBePlaced::registerType() {
  engine::registerComponent<GlassToBePlaced>("GlassToBePlaced", [](auto& b) {
    b.field("NoOfGlasses", &GlassToBePlaced::NoOfGlasses);
    b.field("isEntered", &GlassToBePlaced::isEntered);
    b.field("isEnteredinCollider", &GlassToBePlaced::isEnteredinCollider);
    b.field("isGlassInTray", &GlassToBePlaced::isGlassInTray);
    b.field("jobFinished", &GlassToBePlaced::jobFinished);
    b.field("OffSetPosition", &GlassToBePlaced::OffSetPosition);
    b.method("isSitExit", &GlassToBePlaced::isSitExit);
  });
  engine::registerStaticReset("GlassToBePlaced", [] { GlassesPaced = 0; }, GameWorld::kLevelStatics);
}
