/*
 * Keeps one world's UI laid out and answers screen-space questions about it. Frame systems and a
 * hook lay out the root canvases, while tree() holds the flattened UI that ray-casts read. That
 * tree is updated lazily: layouts and setters only raise dirty_, and the next tree() call does the
 * work once. attach() supplies world_, without which layouts do nothing, and detach() takes the
 * systems and hooks away again. The screen conversions in ui go through mappingFor(), which lays
 * out the root canvas first, so they fit the current screen size even between frames.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// How the world space of obj's root canvas (or of the main camera, outside canvases) maps to the
// screen, and which camera looks at it (null for overlay canvases).
struct Mapping {
  // Keeps its default for an overlay canvas, whose world coordinates are screen pixels already, so
  // that default has to be the identity.
  Affine2D worldToScreen;
  const Camera* camera = nullptr;
  // Set for each non-overlay mapping even when no camera was found, which is why inFront() tests
  // camera as well.
  bool viaCamera = false;
};

Vec2 screenOf(const World* w) {
  const UiSystem* ui = w ? ui::system(*w) : nullptr;
  return ui ? ui->screenSize() : Vec2{1280, 720};
}

// Has a side effect: the root canvas is laid out, which can move and rescale everything under it.
// Matrices and positions read before the call may be out of date after it.
Mapping mappingFor(const SceneObject& obj, const Camera* cam) {
  Mapping m;
  const World* w = obj.world();
  Canvas* root = ui::rootCanvasOf(obj);
  if (root && root->renderMode == CanvasMode::Overlay) {
    UiTree::layoutRoot(*root, screenOf(w), nullptr, w);
    return m;
  }
  Camera* mainCam = w ? ui::mainCamera(*w) : nullptr;
  if (root) {
    // The canvas is placed for its own or the main camera; a camera given by the caller only
    // changes the view it is then mapped through.
    UiCanvasEntry e = UiTree::layoutRoot(*root, screenOf(w), mainCam, w);
    m.camera = cam ? cam : e.camera;
  } else {
    m.camera = cam ? cam : mainCam;
  }
  m.viaCamera = true;
  m.worldToScreen = Camera::viewOf(m.camera, w).worldToScreenMatrix();
  return m;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An orthographic camera sees a plane only in front of it.
bool inFront(const Mapping& m, float planeZ) {
  // Strictly greater: a camera at z -10 sees a plane at z 0, but not one at -10. With no camera to
  // compare against, the plane counts as in front.
  return !m.viaCamera || !m.camera || planeZ > m.camera->object().worldPosition().z;
}

}  // namespace

// The event system gets this object before world_ and systems_, declared after it, are
// initialised, so its constructor must not read them through the reference.
UiSystem::UiSystem() : events_(*this) {}

UiSystem::~UiSystem() { detach(); }

void UiSystem::onDestroy() { detach(); }

void UiSystem::setScreenSize(Vec2 pixels) {
  if (!finite(pixels)) return;
  // At least one pixel a side, so 0×720 becomes 1×720 and layout, which divides the screen size by
  // a scale, is not handed an empty screen.
  screen_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
  dirty_ = true;
}

// Names keep the order of their first use: after A and then B, setting A again replaces its items
// but leaves them ahead of B's. The joined list is built anew each time, so iterators into
// aheadItems() do not survive the call.
void UiSystem::setAhead(const std::string& name, std::vector<DrawItem> items) {
  auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a.first == name; });
  if (it == ahead_.end()) it = ahead_.insert(ahead_.end(), {name, {}});
  it->second = std::move(items);
  aheadAll_.clear();
  for (const auto& a : ahead_) aheadAll_.insert(aheadAll_.end(), a.second.begin(), a.second.end());
}

void UiSystem::clearAhead(const std::string& name) {
  auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) { return a.first == name; });
  if (it == ahead_.end()) return;
  ahead_.erase(it);
  aheadAll_.clear();
  for (const auto& a : ahead_) aheadAll_.insert(aheadAll_.end(), a.second.begin(), a.second.end());
}

float UiSystem::referenceScale() const { return Canvas::scaleFor(screen_, {1280, 720}, CanvasScale::Fit); }

const UiTree& UiSystem::tree() {
  // The frame number covers changes that nobody reports, such as a camera that moved: the first
  // call in a frame updates, and later ones reuse the result unless dirty_ was raised.
  if (world_ && (dirty_ || builtFrame_ != world_->time().frameCount)) {
    tree_.update(*world_, screen_);
    dirty_ = false;
    builtFrame_ = world_->time().frameCount;
  }
  return tree_;
}

UiHit UiSystem::raycast(Vec2 screen) {
  const UiTree& t = tree();
  int i = t.raycast(screen);
  if (i < 0) return {};
  const UiGraphicEntry& g = t.graphics()[static_cast<size_t>(i)];
  UiHit hit{g.object, g.graphic};
  // Graphics outside canvases carry canvas index -1 and leave canvas and camera null.
  if (g.canvas >= 0) {
    const UiCanvasEntry& c = t.canvases()[static_cast<size_t>(g.canvas)];
    hit.canvas = c.canvas;
    hit.camera = c.camera;
  }
  return hit;
}

void UiSystem::layoutCanvases() {
  if (!world_) return;
  tree_.layout(*world_, screen_);
  // Only the canvases were placed; the nodes and hit areas keep their old positions until tree()
  // runs an update.
  dirty_ = true;
}

Camera* UiSystem::mainCamera() { return world_ ? tree_.findMainCamera(*world_) : nullptr; }

void UiSystem::layoutTree(SceneObject& top) {
  if (!world_) return;
  if (Canvas* root = ui::rootCanvasOf(top)) {
    layoutRoot(*root);
    return;
  }
  // Not under a canvas: the first canvas down each branch is a root. Flags below `top` may not
  // be worked out yet, so the objects' own active flags decide what will show.
  auto visit = [this](auto& self, SceneObject& o) -> void {
    if (!o.activeSelf()) return;
    if (Canvas* c = o.getComponent<Canvas>()) {
      layoutRoot(*c);
      // Canvases further down are nested in this root, so the search of this branch ends here.
      return;
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
  };
  visit(visit, top);
}

void UiSystem::layoutRoot(Canvas& root) {
  Camera* cam = root.renderMode == CanvasMode::Overlay ? nullptr : mainCamera();
  UiTree::layoutRoot(root, screen_, cam, world_);
  dirty_ = true;
}

double UiSystem::unscaledTime() const { return world_ ? world_->time().unscaledTime : 0; }

void UiSystem::attach(World& world) {
  if (world_) return;
  // Set first, because layoutCanvases() below returns at once without it. A second attach(), even
  // to another world, is ignored until detach() has run.
  world_ = &world;
  systems_[0] = world.addSystem(FramePhase::Input, [this](World&) { layoutCanvases(); });
  systems_[1] = world.addSystem(FramePhase::PointerEvents, [this](World& w) {
    // Other code may have moved or changed the UI since the Input phase, so the first ray-cast for
    // these events must update the tree.
    dirty_ = true;
    events_.process(w.input().pointerEvents());
  });
  world.hooks().beforeActivate = [this](SceneObject& top) { layoutTree(top); };
  world.hooks().reparented = [](SceneObject& obj, SceneObject* oldParent) {
    // The root canvas obj was in: its old parent's, else its own when it was a canvas root itself.
    Canvas* before = oldParent ? ui::rootCanvasOf(*oldParent) : nullptr;
    if (!before) before = obj.getComponent<Canvas>();
    std::string clash = ui::canvasModeClash(before, ui::rootCanvasOf(obj));
    if (!clash.empty())
      Log::warn("setParent: '" + obj.path() + "' moved between " + clash +
                "; their units differ, keep one canvas per operation");
  };
  layoutCanvases();  // canvases that exist already are laid out before the next frame
}

void UiSystem::detach() {
  if (!world_) return;
  for (int& id : systems_) {
    // Id 0 means no system was added; clearing each id keeps it from being removed twice.
    if (id) world_->removeSystem(id);
    id = 0;
  }
  // beforeActivate captures this object and must not outlive it. The assignment resets the world's
  // whole hook set, not just the two that attach() fills.
  world_->hooks() = {};
  world_ = nullptr;
}

namespace ui {

UiSystem& install(World& world) {
  if (UiSystem* ui = system(world)) return *ui;
  registerUiTypes();
  return service::install<UiSystem>(world, "UiSystem");
}

UiSystem* system(const World& world) { return service::find<UiSystem>(world); }

Camera* mainCamera(const World& world) {
  UiSystem* ui = system(world);
  return ui ? ui->mainCamera() : Camera::main(world);
}

// Walks to the top and keeps the last canvas seen, enabled or not. With canvas A holding canvas B
// holding obj, this gives A while canvasOf() gives B.
Canvas* rootCanvasOf(const SceneObject& obj) {
  Canvas* root = nullptr;
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) root = c;
  return root;
}

Canvas* canvasOf(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

std::string canvasModeClash(const Canvas* a, const Canvas* b) {
  if (!a || !b || a->renderMode == b->renderMode) return {};
  auto describe = [](const Canvas& c) {
    const char* mode = c.renderMode == CanvasMode::Overlay  ? "overlay"
                       : c.renderMode == CanvasMode::Camera ? "camera"
                                                            : "world";
    return std::string(mode) + " canvas '" + c.object().name() + "'";
  };
  return describe(*a) + " and " + describe(*b);
}

Affine2D screenMatrix(const SceneObject& obj) { return mappingFor(obj, nullptr).worldToScreen * obj.worldMatrix(); }

Rect screenRect(const SceneObject& obj) { return boundsOf(screenMatrix(obj), obj.localRect()); }

std::optional<Vec2> screenToLocal(const SceneObject& obj, Vec2 screen, const Camera* cam) {
  if (!finite(screen)) return std::nullopt;
  // Comes before obj.worldMatrix() is read, since laying out the root canvas may change that
  // matrix.
  Mapping m = mappingFor(obj, cam);
  Affine2D toScreen = m.worldToScreen * obj.worldMatrix();
  // A zero determinant, as from a scale of 0 on one axis, has no inverse.
  if (toScreen.det() == 0 || !inFront(m, obj.worldPosition().z)) return std::nullopt;
  Vec2 p = toScreen.inverse().apply(screen);
  // A determinant close to zero can still overflow the inverse, so the result is checked too.
  if (!finite(p)) return std::nullopt;
  return p;
}

std::optional<Vec2> screenToCanvasLocal(const SceneObject& obj, Vec2 screen, const Camera* cam) {
  const Canvas* c = canvasOf(obj);
  return screenToLocal(c ? c->object() : obj, screen, cam);
}

std::optional<Vec3> screenToCanvasWorld(const SceneObject& obj, Vec2 screen, const Camera* cam) {
  if (!finite(screen)) return std::nullopt;
  const Canvas* c = canvasOf(obj);
  const SceneObject& plane = c ? c->object() : obj;
  Mapping m = mappingFor(plane, cam);
  // Read after mappingFor(), which may just have moved a camera canvas to its plane distance.
  float z = plane.worldPosition().z;
  if (m.worldToScreen.det() == 0 || !inFront(m, z)) return std::nullopt;
  // The view is orthographic, so x and y are the same at any depth and the plane's z completes the
  // point. A tilted canvas also gets the z of its origin.
  Vec2 p = m.worldToScreen.inverse().apply(screen);
  if (!finite(p)) return std::nullopt;
  return Vec3{p, z};
}

Vec3 canvasVectorToWorld(const SceneObject& obj, Vec3 v) {
  const Canvas* root = rootCanvasOf(obj);
  if (!root) return v;
  // applyVector leaves the translation out, as v is a shift and not a point. Under an unparented
  // overlay root at scale 2, {10, 5, 0} becomes {20, 10, 0}. Nothing is laid out here: the scale
  // is that of the last layout.
  Vec2 xy = root->object().worldMatrix().applyVector(v.xy());
  return {xy.x, xy.y, v.z};
}

void keepOnScreen(SceneObject& obj) {
  const UiSystem* ui = obj.world() ? system(*obj.world()) : nullptr;
  if (!ui) return;
  const Vec2 screen = ui->screenSize();
  const Rect r = screenRect(obj);
  // Works on one axis. With limit 100, a span of -10 to 30 shifts by 10, 80 to 120 by -20, and 0
  // to 140 by -20, which leaves 20 over at both ends.
  auto shift = [](float lo, float hi, float limit) {
    if (hi - lo >= limit) return (limit - (hi - lo)) * 0.5f - lo;  // too big: centre it
    if (lo < 0) return -lo;
    if (hi > limit) return limit - hi;
    return 0.0f;
  };
  const Vec2 byScreen{shift(r.x, r.x + r.w, screen.x), shift(r.y, r.y + r.h, screen.y)};
  if (byScreen.x == 0 && byScreen.y == 0) return;
  // Screen pixels back to world units through the mapping of the object's canvas.
  const Affine2D toScreen = mappingFor(obj, nullptr).worldToScreen;
  if (toScreen.det() == 0) return;
  // Again a shift, so only the scale and direction of the mapping may count, not its offset.
  const Vec2 byWorld = toScreen.inverse().applyVector(byScreen);
  Vec3 at = obj.worldPosition();
  obj.setWorldPosition({at.x + byWorld.x, at.y + byWorld.y, at.z});
}

}  // namespace ui
}  // namespace engine
