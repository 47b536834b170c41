// engine/ui/Canvas.h — the root of a tree of UI elements and how it maps to the screen.
//
// Overlay canvases (the default) are drawn over everything and laid out in reference pixels: the
// canvas's rect is the screen size divided by the scale factor, where the scale factor (screen
// pixels per reference pixel) is chosen so that the whole reference resolution fits the screen
// (Fit) or its width or height matches. With Fit, 1280×720 content is never cut off at any aspect
// ratio; the spare width or height goes to the edges, where edge-anchored elements stay stuck.
// The world coordinates of an overlay canvas are screen pixels (origin bottom left).
//
// Camera canvases are laid out the same way but placed `planeDistance` in front of a camera, so
// their objects live in world units: with the default camera size 100 reference pixels are one
// world unit. World canvases are placed and sized by their own transform (world units) and only
// drawn through the camera.
//
// The UI sets the root canvas's transform (size, position, scale, pivot) from the screen every
// frame for overlay and camera canvases, and also the moment the canvas's tree is created,
// loaded or shown, before any awake of its objects; keep such a canvas at the root of its scene.
// A Canvas below another canvas is a nested canvas: it takes its root's mapping, draws in
// hierarchy order, and disabling it hides everything under it. Disabling a root canvas hides its
// whole tree and takes it out of pointer hits.
// Dependencies: engine/core, Camera.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiComponent.h"

namespace engine {

enum class CanvasMode : uint8_t { Overlay, Camera, World };
enum class CanvasScale : uint8_t { Fit, MatchWidth, MatchHeight };

class Canvas : public UiComponent {
 public:
  Canvas() : UiComponent(UiKind::Canvas) {}

  CanvasMode renderMode = CanvasMode::Overlay;
  int sortOrder = 0;  // higher draws later (on top); root canvases only
  Vec2 referenceResolution{1280, 720};
  CanvasScale scaleMode = CanvasScale::Fit;
  float planeDistance = 10;  // camera canvases: world units in front of the camera
  Ref<Camera> worldCamera;   // camera and world canvases; empty: the main camera

  // Screen pixels per reference pixel for a screen of `screen` pixels.
  static float scaleFor(Vec2 screen, Vec2 reference, CanvasScale mode);
  // The scale factor for the current screen (1 when the world has no UI installed).
  float scaleFactor() const;
  // The outermost canvas at or above this one.
  const Canvas& rootCanvas() const;
  bool isRootCanvas() const { return &rootCanvas() == this; }

  // A canvas added or enabled on a shown object is laid out at once, so that the components
  // beside and below it read their real sizes in awake and start.
  void onEnable() override;
};

}  // namespace engine
