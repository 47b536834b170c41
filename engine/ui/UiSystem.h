// engine/ui/UiSystem.h — the UI of one World: the screen size the host sets, the canvas layout,
// the cached UI tree for ray-casts, and the event system. ui::install(world) creates it once (a
// world service on a hidden object of the persistent scene) and adds its frame systems:
//   Input phase           lay out the root canvases for the screen (sizes are current for the frame)
//   PointerEvents phase   deliver this frame's pointer input through the event system
// and the world's hooks: a root canvas is laid out the moment its tree is created, loaded or
// shown (before any awake of its objects), and an object that setParent moves, or a trigger
// contact, between root canvases of different render modes is logged as a warning (the units
// differ, so positions read in one are wrong in the other: keep one canvas per operation).
// The renderer calls ui::buildDrawList (DrawList.h) in the Render phase.
//
// Conversions (for drag steps and widgets), all through the camera of the element's root canvas
// unless one is given (an overlay canvas has none: its world coordinates are screen pixels):
//   screenMatrix(obj)                    local space of obj → screen pixels
//   screenRect(obj)                      obj's rect on screen (axis-aligned bounds)
//   screenToLocal(obj, screen)           a screen point in obj's own local space
//   screenToCanvasLocal(obj, screen)     … in the rect of the nearest canvas at or above obj
//   screenToCanvasWorld(obj, screen)     the world point on that canvas's plane hit by the ray
//                                        from the camera through the screen point
//   canvasVectorToWorld(obj, v)          a shift given in reference pixels of obj's root canvas
//                                        (how offsets in data are written), in world units: for
//                                        an overlay canvas it grows and shrinks with the screen
//   keepOnScreen(obj)                    moves obj the least so that its drawn rect lies on the
//                                        screen (as far as it fits)
// They return nothing when the plane lies behind the camera or the mapping is degenerate.
// Dependencies: engine/core, UiTree, EventSystem, Canvas, Camera.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;
class World;

struct UiHit {
  SceneObject* object = nullptr;  // the object of the hit graphic
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // its root canvas
  Camera* camera = nullptr;  // that canvas's camera (null for overlay)
};

class UiSystem : public Component {
 public:
  UiSystem();
  ~UiSystem() override;

  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 pixels);
  // Screen pixels per reference pixel of the 1280×720 layout fitted to the screen.
  float referenceScale() const;

  EventSystem& events() { return events_; }
  // The world's unscaled time (0 before attach): the event system's clock.
  double unscaledTime() const;

  // The tree for ray-casts, brought up to date first when something may have changed: in a new
  // frame, after an event was delivered, or after invalidate() (call it when code changed the UI
  // between two ray-casts of one frame). Bringing it up to date lays out only what changed
  // (UiTree::update), so a call too many costs little.
  const UiTree& tree();
  void invalidate() { dirty_ = true; }
  UiHit raycast(Vec2 screen);
  // Lays out the root canvases now (the Input-phase system does this every frame).
  void layoutCanvases();
  // Lays out now the root canvas `top` lies in, or else the root canvases inside its tree.
  void layoutTree(SceneObject& top);
  // The world's main camera, kept by the tree until the world's shape changes.
  Camera* mainCamera();

  // What a screen still to come will draw (say, ui::previewDrawList of a template about to be
  // shown), under a name of the caller's choosing: every draw list carries it as its `ahead`
  // items until it is cleared, so the renderer makes it ready behind the frames' own work and
  // keeps it while it stands. Setting a name again replaces its items.
  void setAhead(const std::string& name, std::vector<DrawItem> items);
  void clearAhead(const std::string& name);
  const std::vector<DrawItem>& aheadItems() const { return aheadAll_; }

  // Adds the frame systems and hooks (ui::install does this once).
  void attach(World& world);
  void onDestroy() override;

 private:
  void layoutRoot(Canvas& root);
  void detach();

  Vec2 screen_{1280, 720};
  std::vector<std::pair<std::string, std::vector<DrawItem>>> ahead_;
  std::vector<DrawItem> aheadAll_;  // ahead_'s items in one list
  UiTree tree_;
  bool dirty_ = true;
  uint64_t builtFrame_ = 0;
  EventSystem events_;
  World* world_ = nullptr;
  int systems_[2] = {0, 0};
};

// Registers the UI components and enums with the type registry; safe to call repeatedly
// (ui::install calls it).
void registerUiTypes();

namespace ui {

// Creates the world's UI (once) and returns it; later calls return the same one.
UiSystem& install(World& world);
// The world's UI, or null when it was not installed.
UiSystem* system(const World& world);
// The world's main camera (Camera::main), through the UI's kept answer when the UI is installed.
Camera* mainCamera(const World& world);

// The root canvas at or above obj (null when obj is not under a canvas), and the nearest one.
Canvas* rootCanvasOf(const SceneObject& obj);
Canvas* canvasOf(const SceneObject& obj);
// "overlay canvas 'HUD' and camera canvas 'Table'" when both are set and their render modes
// differ; empty otherwise.
std::string canvasModeClash(const Canvas* a, const Canvas* b);

Affine2D screenMatrix(const SceneObject& obj);
Rect screenRect(const SceneObject& obj);
std::optional<Vec2> screenToLocal(const SceneObject& obj, Vec2 screen, const Camera* cam = nullptr);
std::optional<Vec2> screenToCanvasLocal(const SceneObject& obj, Vec2 screen, const Camera* cam = nullptr);
std::optional<Vec3> screenToCanvasWorld(const SceneObject& obj, Vec2 screen, const Camera* cam = nullptr);
Vec3 canvasVectorToWorld(const SceneObject& obj, Vec3 v);
void keepOnScreen(SceneObject& obj);

}  // namespace ui
}  // namespace engine
