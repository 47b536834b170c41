/*
 * Adjusts an object's transform once, on waking, for left-handed play.
 */
#include "hud/HandedLayout.h"

#include "core/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

void HandedLayout::awake() {
  if (!UserPrefs::isLeftHanded) return;
  engine::Transform& t = object().transform();
  t.mirrorX = mirror;
  // Added to the x the object already has, so a second pass would shift it again.
  t.anchoredPosition.x += leftHandedShift;
}

void HandedLayout::registerType() {
  engine::registerComponent<HandedLayout>("HandedLayout", [](auto& b) {
    b.field("mirror", &HandedLayout::mirror);
    b.field("leftHandedShift", &HandedLayout::leftHandedShift);
  });
}
