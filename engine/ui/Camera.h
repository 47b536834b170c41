// engine/ui/Camera.h — an orthographic camera for camera and world canvases (and lines outside
// canvases). The camera's object position is the centre of the view; it looks along +z, so a
// plane is seen when it lies at a greater z than the camera. It has no rotation.
//
// orthographicSize is half the view's height in world units; 0 (the default) sizes the view so
// that one world unit is 100 reference pixels of the 1280×720 layout at the current screen scale.
// CameraView is the camera's mapping for the current screen, as plain values.
// Dependencies: engine/core.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class World;

struct CameraView {
  Vec3 position;              // view centre in world units; z is the camera's depth
  float pixelsPerUnit = 100;  // screen pixels per world unit
  Vec2 screen{1280, 720};     // screen size in pixels

  Vec2 worldToScreen(Vec2 p) const {
    return {(p.x - position.x) * pixelsPerUnit + screen.x * 0.5f, (p.y - position.y) * pixelsPerUnit + screen.y * 0.5f};
  }
  Vec2 screenToWorld(Vec2 s) const {
    return {(s.x - screen.x * 0.5f) / pixelsPerUnit + position.x, (s.y - screen.y * 0.5f) / pixelsPerUnit + position.y};
  }
  Affine2D worldToScreenMatrix() const {
    return {pixelsPerUnit,
            0,
            0,
            pixelsPerUnit,
            screen.x * 0.5f - position.x * pixelsPerUnit,
            screen.y * 0.5f - position.y * pixelsPerUnit,
            0};
  }
};

class Camera : public UiComponent {
 public:
  Camera() : UiComponent(UiKind::Camera) {}

  float orthographicSize = 0;  // half the view height in world units; 0: 100 reference px per unit
  float nearClip = 0.3f;

  // The mapping for the current screen of this camera's world.
  CameraView view() const;
  Vec2 worldToScreen(Vec3 p) const { return view().worldToScreen(p.xy()); }
  // The world point under a screen point, `depth` world units in front of the camera.
  Vec3 screenToWorld(Vec2 screen, float depth) const;
  Vec3 screenToWorldAtNearClip(Vec2 screen) const { return screenToWorld(screen, nearClip); }

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main(const World& world);
  // The view of `cam`, or when null the view of a default camera at the origin.
  static CameraView viewOf(const Camera* cam, const World* world);
};

}  // namespace engine
