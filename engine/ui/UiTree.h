// engine/ui/UiTree.h — the UI of a world flattened: root canvases laid out for the screen, every
// drawn graphic in draw order with its local-to-screen matrix, inherited canvas-group alpha and
// clip, and the pointer-hit targets with their screen bounds. Ray-casts test the cached bounds.
//
// Kept up to date by the UiSystem (each frame, and after every event delivery) at the cost of
// what changed. The world counts changes of its shape (World::structureVersion: objects, children,
// components, active and enabled flags, tags, scenes); when that count, the screen size or the
// order of the root canvases moved, the tree is walked and built anew. Otherwise each object of
// the tree is compared with what its last layout read (its Transform, its canvas groups' alpha
// and flags, its graphics' raycastTarget; for a root canvas also its matrix to the screen, which
// follows the camera), and only the subtree of an object that differs is laid out again. The
// public fields are compared, not tracked, so code may write them directly.
// The raw pointers are valid until the world's shape changes.
// Dependencies: engine/core, the UI components.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"

namespace engine {

class Canvas;
class CanvasGroup;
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
  // Lays out the root canvases for `screen` and flattens every enabled canvas anew.
  void build(const World& world, Vec2 screen);
  // The same result as build, doing only what changed since the last build or update (see the
  // banner).
  void update(const World& world, Vec2 screen);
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
  // The world's main camera now (Camera::main). Finding it walks the world, so the answer is kept
  // until the world's shape changes (a camera made, destroyed, enabled or retagged counts).
  Camera* findMainCamera(const World& world);
  CameraView mainView() const { return mainView_; }

  // What the updates did, for benchmarks: whole builds, and subtrees laid out again.
  struct Counts {
    uint64_t builds = 0;
    uint64_t updates = 0;
    uint64_t subtrees = 0;
  };
  const Counts& counts() const { return counts_; }

  // How a root canvas maps to the screen right now (sets its transform for overlay and camera
  // canvases); used by the conversions outside a build too.
  static UiCanvasEntry layoutRoot(Canvas& canvas, Vec2 screen, Camera* mainCamera, const World* world);

 private:
  struct Context {
    int canvas = -1;
    Affine2D toScreen;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
  };
  // An object of a canvas, in draw order (parents before children): what its layout read and
  // what it passes on to its graphics and children.
  struct Node {
    SceneObject* object = nullptr;
    int parent = -1;  // node index; -1 for the object of a root canvas
    size_t end = 0;   // one past the last node of its subtree
    size_t graphicsBegin = 0, graphicsEnd = 0;
    size_t groupsBegin = 0, groupsEnd = 0;
    bool masks = false;  // an enabled RectMask
    Context ctx;
    Transform used;
    Rect rect;
  };
  struct GroupUse {
    const CanvasGroup* group = nullptr;
    float alpha = 1;
    bool ignoreParentGroups = false;
    bool blocksRaycasts = true;
  };
  struct HitUse {
    bool target = false;  // raycastTarget as read
    bool listed = false;
    bool exact = true;
    Rect bounds;
    Affine2D inverse;
  };

  void findRoots(SceneObject& o);
  void walkAll(const World& world);
  void walk(SceneObject& o, int parent, int canvas);
  void settle(size_t node);  // lays out one node from its parent's context
  bool changed(const Node& n) const;
  void settleLooseLines();
  void listHits();
  bool sameAs(const UiTree& other) const;

  std::vector<UiCanvasEntry> canvases_;
  std::vector<UiGraphicEntry> graphics_;
  std::vector<HitUse> hitUses_;  // per graphic
  std::vector<UiHitEntry> hits_;
  std::vector<Affine2D> inverses_;  // per hit entry, for the exact test of rotated ones
  std::vector<Node> nodes_;
  std::vector<GroupUse> groups_;
  std::vector<Graphic*> looseLines_;
  std::vector<Canvas*> found_;  // root canvases in hierarchy order, as of rootsVersion_
  std::vector<Canvas*> roots_;  // layout's scratch list
  std::vector<Canvas*> builtOrder_;
  Camera* main_ = nullptr;
  Camera* foundMain_ = nullptr;
  bool mainKnown_ = false;
  uint64_t mainVersion_ = 0;
  CameraView mainView_;
  Vec2 screen_;
  bool rootsKnown_ = false;
  uint64_t rootsVersion_ = 0;
  bool built_ = false;
  uint64_t builtVersion_ = 0;
  Vec2 builtScreen_;
  Counts counts_;
};

}  // namespace engine
