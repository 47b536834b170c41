/*
 * Stretches a line from the press to the pointer: update fixes the start on the frame of the press
 * and moves the end while the pointer is held.
 */
#include "surgery/LineTest.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"

engine::Vec3 LineTest::WorldVector(engine::Vec2 v) const {
  if (const engine::Camera* cam = engine::ui::mainCamera(*world())) return cam->screenToWorldAtNearClip(v);
  return {v.x, v.y, 0};
}

void LineTest::update() {
  const engine::PointerState p = world()->input().primaryPointer();
  // Comes before the held test, so a new press is not drawn from the old start.
  if (p.wentDown) {
    StartPos = WorldVector(p.position);
    IsTouchDown = true;
  }
  if (p.held && lr) lr->setPoints(StartPos, WorldVector(p.position));
}

void LineTest::registerType() {
  engine::registerComponent<LineTest>("LineTest", [](auto& b) {
    b.field("lr", &LineTest::lr);
    b.field("StartPos", &LineTest::StartPos);
    b.field("IsTouchDown", &LineTest::IsTouchDown);
  });
}
