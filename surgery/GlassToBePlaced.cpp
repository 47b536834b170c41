#include "surgery/GlassToBePlaced.h"

#include <optional>

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ContactSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/OperationTray.h"

void GlassToBePlaced::start() {
  originalPosition = object().worldPosition();
  home_ = object().placement();
  previousParent.reset(object().parent());
}

void GlassToBePlaced::pickUp(bool pressed) {
  // The finger enters a shard before it presses it: a press makes the take firm.
  if (isEntered && pressed && carried_.get() == this) carriedInPassing_ = false;
  if (isEntered || isGlassInTray) return;
  if (GlassPieceParents::IsGlassInScissor) {
    // A shard the tips only passed over on the way here gives way to the one they are over now;
    // one pressed on stays held.
    GlassToBePlaced* held = carried_.get();
    if (!held || !carriedInPassing_ || held == this) return;
    held->isSitExit();
  }
  isEntered = true;
  GlassPieceParents::IsGlassInScissor = true;
  carried_.reset(this);
  letHitsThrough(true);
  object().setAsLastSibling();  // over the other shards and the dish while carried
  carriedInPassing_ = !pressed;
  SoundManager::Instance().pickThings();
}

// A carried shard lies under the finger: the shards beneath must still feel the finger.
void GlassToBePlaced::letHitsThrough(bool through) {
  if (auto* image = object().getComponent<engine::Image>()) image->raycastTarget = !through;
}

void GlassToBePlaced::onBeginDrag(const engine::PointerEventData&) {
  // A shard laid in the dish stays there; the forceps hold one shard, so a second finger on
  // another shard does not take it as well.
  if (isGlassInTray) return;
  if (!isEntered && GlassPieceParents::IsGlassInScissor) return;
  isEntered = true;
}

void GlassToBePlaced::onEndDrag(const engine::PointerEventData&) {
  // Let go over the dish between two physics steps: the dish takes it before it is sent home.
  if (isEntered) engine::physics::updateContactsNow(*world());
  isSitExit();
}

void GlassToBePlaced::isSitExit() {
  if (!isEntered) return;
  object().setParent(previousParent.get(), true);
  object().restorePlacement(home_);  // its own spot, whatever size the screen has become since
  isEntered = false;
  letHitsThrough(false);
  if (carried_.get() == this) carried_.reset();
  // Only one shard is ever carried, and it is this one: the forceps are empty again.
  GlassPieceParents::IsGlassInScissor = false;
}

void GlassToBePlaced::update() {
  if (isEntered && !isEnteredinCollider) {
    const engine::PointerState p = world()->input().primaryPointer();
    if (p.seen) {
      std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(object(), p.position);
      // The offset is in reference pixels, like every size in the level, so the shard sits in the
      // tips at every screen size.
      const engine::Vec3 offset = engine::ui::canvasVectorToWorld(object(), OffSetPosition);
      object().setWorldPosition((at ? *at : engine::Vec3(p.position, 0)) + offset);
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
  if (carried_.get() == this) carried_.reset();
  letHitsThrough(false);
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
  engine::registerStaticReset("GlassToBePlaced", [] {
    GlassesPaced = 0;
    carried_.reset();
    carriedInPassing_ = false;
  }, GameWorld::kLevelStatics);
}
