/*
 * Starts up to three separate tweens on one target, one for each enabled channel, sharing animTime
 * but not their loop kind. The tweens are handed to the tween library and no handle is kept, so
 * this class cannot stop one once PlayTween has started it.
 */
#include "effects/TweenPosRot.h"

#include "engine/data/TypeRegistry.h"

namespace {
void loop(engine::Tween t, engine::TweenLoop kind) {
  // Once leaves the tween as it was created; the other kinds are set to loop without end.
  if (kind != engine::TweenLoop::Once) t.setLoop(kind, engine::kLoopForever);
}
}  // namespace

void TweenPosRot::PlayTween() {
  // Stored in gObject rather than in a local, so later calls reuse it and the dereference below
  // has a target.
  if (!gObject) gObject.reset(objectPtr());
  engine::SceneObject& target = *gObject;
  if (isToMove) loop(engine::tween::moveAnchored3D(target, finalPosition, animTime), PositionTweenType);
  if (isToRotate) loop(engine::tween::rotate(target, finalRotation, animTime), RotationTweenType);
  if (isToScale) loop(engine::tween::scale(target, finalScale, animTime), ScaleTweenType);
}

void TweenPosRot::registerType() {
  engine::registerComponent<TweenPosRot>("TweenPosRot", [](auto& b) {
    b.field("isPlayAtStart", &TweenPosRot::isPlayAtStart);
    b.field("isToRotate", &TweenPosRot::isToRotate);
    b.field("isToMove", &TweenPosRot::isToMove);
    b.field("isToScale", &TweenPosRot::isToScale);
    b.field("gObject", &TweenPosRot::gObject);
    b.field("finalPosition", &TweenPosRot::finalPosition);
    b.field("finalRotation", &TweenPosRot::finalRotation);
    b.field("finalScale", &TweenPosRot::finalScale);
    b.field("animTime", &TweenPosRot::animTime);
    b.field("PositionTweenType", &TweenPosRot::PositionTweenType);
    b.field("RotationTweenType", &TweenPosRot::RotationTweenType);
    b.field("ScaleTweenType", &TweenPosRot::ScaleTweenType);
    b.method("PlayTween", &TweenPosRot::PlayTween);
  });
}
