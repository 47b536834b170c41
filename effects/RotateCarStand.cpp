/*
 * Adds to the y angle in each fixed step, so the turn does not depend on the frame rate.
 */
#include "effects/RotateCarStand.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void RotateCarStand::fixedUpdate() {
  // At speed 10, a step of 0.02 s adds 0.2 degrees.
  object().transform().eulerAngles.y += world()->time().deltaTime * speed;  // the fixed step here
}

void RotateCarStand::registerType() {
  engine::registerComponent<RotateCarStand>("RotateCarStand",
                                            [](auto& b) { b.field("speed", &RotateCarStand::speed); });
}
