// engine/ui/UiTree.h — the UI of a world flattened for one moment: root canvases laid out for
// the screen, every drawn graphic in draw order with its local-to-screen matrix, inherited
// canvas-group alpha and clip, and the pointer-hit targets with their screen bounds. Built by the
// UiSystem whenever something may have changed (each frame, and after every event delivery);
// ray-casts then test the cached bounds only. The raw pointers are valid until the next build.
// Dependencies: engine/core, the UI components.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Camera.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class World;

struct UiCanvasEntry {
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;  // camera and world canvases; null for overlay or when none exists
  Affine2D worldToScreen;    // identity for overlay canvases
  float scale = 1;           // screen pixels per reference pixel
};

struct UiGraphicEntry {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  int canvas = -1;    // index into canvases(); -1: a line outside every canvas
  Affine2D toScreen;  // the object's local space to screen pixels
  Rect localRect;
  float alpha = 1;  // canvas groups
  bool clipped = false;
  Rect clip;  // screen pixels
};

struct UiHitEntry {
  Rect bounds;        // screen bounds, already cut to the clip rect
  int graphic = 0;    // index into graphics()
  bool exact = true;  // the bounds are the exact shape (no rotation)
};

class UiTree {
 public:
  // Lays out the root canvases for `screen` and flattens every enabled canvas.
  void build(const World& world, Vec2 screen);
  // Only lays out the root canvases (sizes and places them for the screen) and finds the cameras.
  void layout(const World& world, Vec2 screen);

  // The top-most hit graphic under a screen point: an index into graphics(), or -1.
  int raycast(Vec2 screen) const;

  const std::vector<UiCanvasEntry>& canvases() const { return canvases_; }
  const std::vector<UiGraphicEntry>& graphics() const { return graphics_; }
  const std::vector<UiHitEntry>& hits() const { return hits_; }
  // The main camera as of the last layout; null also when no camera or world canvas and no
  // loose line needed one.
  Camera* mainCamera() const { return main_; }
  CameraView mainView() const { return mainView_; }

  // How a root canvas maps to the screen right now (sets its transform for overlay and camera
  // canvases); used by the conversions outside a build too.
  static UiCanvasEntry layoutRoot(Canvas& canvas, Vec2 screen, Camera* mainCamera, const World* world);

 private:
  struct Context;
  void findRoots(SceneObject& o, std::vector<Canvas*>& roots);
  void walk(SceneObject& o, const Context& parent, bool isRoot);
  void addGraphic(Graphic& g, SceneObject& o, const Context& ctx);

  std::vector<UiCanvasEntry> canvases_;
  std::vector<UiGraphicEntry> graphics_;
  std::vector<UiHitEntry> hits_;
  std::vector<Affine2D> inverses_;  // per hit entry, for the exact test of rotated ones
  std::vector<Camera*> cameras_;
  std::vector<Graphic*> looseLines_;
  std::vector<Canvas*> roots_;  // layout's scratch list
  Camera* main_ = nullptr;
  CameraView mainView_;
  Vec2 screen_;
};

}  // namespace engine
