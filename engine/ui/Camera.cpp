/*
 * Maps between screen and world from the UI system's current screen size, and picks a world's main
 * camera. The mapping is rebuilt by viewOf on each call, with defaults when the camera, world or
 * UI system is null.
 */
#include "engine/ui/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

CameraView Camera::viewOf(const Camera* cam, const World* world) {
  CameraView v;
  const UiSystem* ui = world ? ui::system(*world) : nullptr;
  v.screen = ui ? ui->screenSize() : Vec2{1280, 720};
  float refScale = ui ? ui->referenceScale() : 1.0f;
  v.pixelsPerUnit = 100 * refScale;
  if (cam) {
    v.position = cam->object().worldPosition();
    // A positive size replaces the default scale: size 5 on a screen 720 pixels high shows 10
    // units, so 72 pixels each.
    if (cam->orthographicSize > 0) v.pixelsPerUnit = v.screen.y / (2 * cam->orthographicSize);
  }
  return v;
}

CameraView Camera::view() const { return viewOf(this, world()); }

Vec3 Camera::screenToWorld(Vec2 screen, float depth) const {
  CameraView v = view();
  return {v.screenToWorld(screen), v.position.z + depth};
}

Camera* Camera::main(const World& world) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  world.forEachObject([&](SceneObject& o) {
    for (auto& comp : o.components()) {
      UiComponent* u = UiComponent::from(comp.get());
      // The kind check is what makes the static_cast below valid.
      if (!u || u->uiKind() != UiKind::Camera || comp->isDestroying() || !comp->enabled()) continue;
      auto* c = static_cast<Camera*>(u);
      // Kept as the fallback while the search goes on for a tagged camera.
      if (!first) first = c;
      if (o.compareTag("MainCamera")) {
        tagged = c;
        return false;
      }
    }
    return true;
  });
  return tagged ? tagged : first;
}

}  // namespace engine
