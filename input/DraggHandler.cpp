#include "input/DraggHandler.h"

#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "input/DragSteps.h"

void DraggHandler::awake() {
  // The drop must reach the slot beneath, which needs a group to stop blocking hits with.
  if (!object().getComponent<engine::CanvasGroup>()) object().addComponent<engine::CanvasGroup>();
}

std::optional<engine::Vec3> DraggHandler::pointerPosition() const {
  const engine::Input& input = world()->input();
  engine::PointerState p = input.primaryPointer();
  if (dragPointer_ != kNoPointer)
    if (const engine::PointerState* own = input.pointer(dragPointer_)) p = *own;
  if (!p.seen) return std::nullopt;
  if (std::optional<engine::Vec3> onPlane = engine::ui::screenToCanvasWorld(object(), p.position)) return onPlane;
  return engine::Vec3(p.position, 0);
}

engine::Vec3 DraggHandler::laserOffset() const { return engine::ui::canvasVectorToWorld(object(), DragOffset); }

void DraggHandler::restAtScreenPoint(engine::Vec2 screen) {
  restAt_ = screen;
  glideFrom_.reset();
}

void DraggHandler::glideBackTo(engine::Vec2 screen) {
  restAt_ = screen;
  glideFrom_ = object().worldPosition();
  glideStart_ = static_cast<float>(world()->time().time);
}

void DraggHandler::update() {
  const engine::PointerState p = world()->input().primaryPointer();
  if (restAt_ && p.wentDown && engine::ui::screenRect(object()).contains(p.position)) restPress_ = p.pressOrder;
  if (restAt_ && (p.wentDown || dragPointer_ != kNoPointer)) restAt_.reset();
  if (restAt_) {
    if (std::optional<engine::Vec3> rest = engine::ui::screenToCanvasWorld(object(), *restAt_)) {
      const float t = (static_cast<float>(world()->time().time) - glideStart_) / kGlideTime;
      if (glideFrom_ && t < 1) {
        const float eased = 1 - (1 - t) * (1 - t);
        object().setWorldPosition(engine::lerp(*glideFrom_, *rest, eased));
        return;
      }
      glideFrom_.reset();
      object().setWorldPosition(*rest);
    }
    engine::ui::keepOnScreen(object());
    return;
  }
  std::optional<engine::Vec3> at = pointerPosition();
  if (!at) return;
  if (!isLaser) {
    object().setWorldPosition(*at);
  } else if (!isAnimationPlaying) {
    object().setWorldPosition(*at + laserOffset());
  }
  // Resting where a finger last lifted (the tray slot that gave it), it shows whole; a shot stays
  // where it was fired.
  if (!p.held && dragPointer_ == kNoPointer && !isAnimationPlaying) engine::ui::keepOnScreen(object());
  // In play the instrument lets every hit through to the wound beneath, so no drag of its own
  // begins: a finger moving it leaves the trail all the same.
  if (p.held && !p.wentDown && *at != lastFollowed_) leaveTrail();
  lastFollowed_ = *at;
}

void DraggHandler::leaveTrail() {
  const float now = static_cast<float>(world()->time().time);
  if (effect.empty() || now <= nextTimeOfEffect) return;
  nextTimeOfEffect = now + LifeTimeOfeffect;
  spawnEffect();
}

void DraggHandler::onBeginDrag(const engine::PointerEventData& e) {
  engine::SceneObject& self = object();
  dragPointer_ = e.pointerId;
  liftForDrag(self, beingDragged, startPosition, prevParent);
  self.setAsLastSibling();
}

void DraggHandler::onDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  engine::SceneObject& self = object();
  if (std::optional<engine::Vec3> at = pointerPosition()) self.setWorldPosition(*at);
  prevParent.reset(self.parent());
  leaveTrail();
}

void DraggHandler::spawnEffect() {
  engine::SceneObject& self = object();
  // At the top of the instrument's canvas (a root outside any canvas would not be drawn).
  engine::Canvas* canvas = engine::ui::rootCanvasOf(self);
  engine::SceneObject* parent = canvas ? &canvas->object() : nullptr;
  engine::SceneObject* copy = GameWorld::resources().instantiate(*world(), effect.path, parent);
  if (!copy) return;  // the loader has said why
  const engine::Vec3 at = self.worldPosition();
  copy->setWorldPosition({at.x, at.y, at.z - kEffectDepth});
  const float parentTurn = parent ? parent->worldRotation() : 0;
  copy->transform().eulerAngles.z = self.worldRotation() - parentTurn;
}

void DraggHandler::onEndDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  letGo();
  settleAfterDrop(object(), prevParent.get(), startPosition);
}

void DraggHandler::letGo() {
  // Another instrument may have begun its own drag meanwhile; that one stays dragged.
  releaseDrag(object(), beingDragged);
  dragPointer_ = kNoPointer;
}

void DraggHandler::onDisable() {
  restAt_.reset();
  if (dragPointer_ != kNoPointer) letGo();
  // A hidden object's routines stop: a shot cut short must not block the next one.
  if (isAnimationPlaying) {
    stopRoutine(shot_);
    isAnimationPlaying = false;
  }
}

void DraggHandler::OnLaserPointerClick() {
  if (!isLaser || isAnimationPlaying) return;
  if (std::optional<engine::Vec3> at = pointerPosition()) object().setWorldPosition(*at + laserOffset());
  engine::Log::info("Laser");
  shot_ = startRoutine(AnimPlay());
}

engine::Routine DraggHandler::AnimPlay() {
  if (isAnimationPlaying) {
    engine::Log::info("Can Play Next");
    co_return;
  }
  SoundManager::Instance().PlayLaserSound();
  isAnimationPlaying = true;
  engine::Image* image = object().getComponent<engine::Image>();
  if (laserAnim.empty()) engine::Log::warn("DraggHandler on " + object().path() + " has no laser frames");
  if (!image) engine::Log::warn("DraggHandler on " + object().path() + " has no Image for the laser frames");
  for (size_t i = 0; i < laserAnim.size(); ++i) {
    // Looked up again each frame: the image may have gone while we waited.
    if ((image = object().getComponent<engine::Image>())) image->sprite = laserAnim[i];
    co_await engine::Wait(kFrameTime);
  }
  isAnimationPlaying = false;
  engine::Log::info("Can Play Next");
}

void DraggHandler::registerType() {
  engine::registerComponent<DraggHandler>("DraggHandler", [](auto& b) {
    b.field("isLaser", &DraggHandler::isLaser);
    b.field("effect", &DraggHandler::effect);
    b.field("LifeTimeOfeffect", &DraggHandler::LifeTimeOfeffect);
    b.field("laserAnim", &DraggHandler::laserAnim);
    b.field("DragOffset", &DraggHandler::DragOffset);
    b.method("OnLaserPointerClick", &DraggHandler::OnLaserPointerClick);
  });
  engine::registerStaticReset(
      "DraggHandler", [] { beingDragged.reset(); }, GameWorld::kLevelStatics);
}
