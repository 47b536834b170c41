#include "surgery/GlassToBePlaced.h"

#include <cmath>
#include <optional>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ContactSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/Gestures.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/OperationTray.h"
#include "surgery/Placing.h"

void GlassToBePlaced::start() {
  originalPosition = object().worldPosition();
  home_ = object().placement();
  previousParent.reset(object().parent());
}

void GlassToBePlaced::pickUp(const engine::PointerEventData& e, bool pressed) {
  // The finger enters a shard before it presses it: a press makes the take firm.
  if (isEntered && pressed && carried_.get() == this) carriedInPassing_ = false;
  if (isEntered || isGlassInTray) return;
  // A hover, a second finger, or a press from before the forceps were offered takes nothing.
  const uint64_t press = Gestures::freshPress(*world(), e.pointerId);
  if (press == 0) return;
  if (GlassPieceParents::IsGlassInScissor) {
    // A shard the tips only passed over on the way here gives way to the one they are over now;
    // one pressed on stays held.
    GlassToBePlaced* held = carried_.get();
    if (!held || !carriedInPassing_ || held == this) return;
    held->isSitExit();
  }
  engine::tween::cancelAll(object());  // taken again on its way home
  isEntered = true;
  GlassPieceParents::IsGlassInScissor = true;
  carried_.reset(this);
  carryPress_ = press;
  letHitsThrough(true);
  object().setAsLastSibling();  // over the other shards and the dish while carried
  carriedInPassing_ = !pressed;
  SoundManager::Instance().pickThings();
}

// A carried shard lies under the finger: the shards beneath must still feel the finger.
void GlassToBePlaced::letHitsThrough(bool through) {
  if (auto* image = object().getComponent<engine::Image>()) image->raycastTarget = !through;
}

void GlassToBePlaced::onEndDrag(const engine::PointerEventData&) {
  // Let go over the dish between two physics steps: the dish takes it before the let-go is judged.
  if (isEntered) engine::physics::updateContactsNow(*world());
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

void GlassToBePlaced::glideHome() {
  const engine::Vec3 from = object().worldPosition();
  isSitExit();
  const engine::Vec3 to = object().worldPosition();
  object().setWorldPosition(from);
  engine::tween::moveWorld(object(), to, placing::kGlideTime)
      .setEase(engine::Ease::OutSine)
      .setOnComplete([this] { object().restorePlacement(home_); }, this);
}

engine::SceneObject* GlassToBePlaced::dish() const { return world()->findWithTag("tray"); }

void GlassToBePlaced::followFinger(const engine::PointerState& p) {
  std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(object(), p.position);
  // The offset is in reference pixels, like every size in the level, so the shard sits in the
  // tips at every screen size.
  const engine::Vec3 offset = engine::ui::canvasVectorToWorld(object(), OffSetPosition);
  object().setWorldPosition((at ? *at : engine::Vec3(p.position, 0)) + offset);
}

void GlassToBePlaced::onLetGo(const engine::PointerState& p) {
  const bool tapToPlace = controlscheme::effective() == ControlScheme::TapToPlace;
  if (tapToPlace && !p.cancelled && p.pressOrder == carryPress_) return;  // the tap that took it
  engine::physics::updateContactsNow(*world());
  if (!isEntered) return;  // the dish took it
  engine::SceneObject* d = overFullTray_ ? nullptr : dish();
  // Not cut short by a pause, and moved: a shard only touched and let go is no near miss.
  const engine::Vec2 moved = p.position - p.pressPosition;
  const bool judged = d && Gestures::letGo(*world()).has_value();
  const bool carried = std::abs(moved.x) + std::abs(moved.y) >= Gestures::kStrokePixels;
  const engine::Vec2 at = engine::ui::screenRect(object()).center();
  overFullTray_ = false;
  if (judged && placing::inReach(*d, at)) {
    layIn(*d);  // within the dish's reach: it snaps in
    return;
  }
  glideHome();
  if (judged && carried && placing::beside(*d, at)) placing::missed(kWhere);
}

void GlassToBePlaced::update() {
  if (isEntered && !isEnteredinCollider && carried_.get() == this) {
    const engine::PointerState p = world()->input().primaryPointer();
    if (p.seen) followFinger(p);
    if (p.seen && p.wentUp) onLetGo(p);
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
  // Only the press that took the shard lays it (a shard gliding home over the dish passes by).
  if (!isEntered || !Gestures::stillCarrying(*world(), carryPress_)) return;
  layIn(other);
}

void GlassToBePlaced::layIn(engine::SceneObject& dish) {
  auto* tray = dish.getComponent<OperationTray>();
  const int place = tray ? tray->TrayPointIndexes : -1;
  engine::SceneObject* spot = nullptr;
  if (tray && place >= 0 && static_cast<size_t>(place) < tray->TrayPoints.size())
    spot = tray->TrayPoints[static_cast<size_t>(place)].get();
  if (!spot) {
    overFullTray_ = true;  // no free place: the shard stays in the forceps
    return;
  }
  object().setParent(&dish, true);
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
  engine::registerStaticReset(
      "GlassToBePlaced",
      [] {
        GlassesPaced = 0;
        carried_.reset();
        carriedInPassing_ = false;
        carryPress_ = 0;
      },
      GameWorld::kLevelStatics);
}
