#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// One UI per world, found without walking the scene.
std::unordered_map<const World*, UiSystem*>& registry() {
  static std::unordered_map<const World*, UiSystem*> r;
  return r;
}

// How the world space of obj's root canvas (or of the main camera, outside canvases) maps to the
// screen, and which camera looks at it (null for overlay canvases).
struct Mapping {
  Affine2D worldToScreen;
  const Camera* camera = nullptr;
  bool viaCamera = false;
};

Vec2 screenOf(const World* w) {
  const UiSystem* ui = w ? ui::system(*w) : nullptr;
  return ui ? ui->screenSize() : Vec2{1280, 720};
}

Mapping mappingFor(const SceneObject& obj, const Camera* cam) {
  Mapping m;
  const World* w = obj.world();
  Canvas* root = ui::rootCanvasOf(obj);
  if (root && root->renderMode == CanvasMode::Overlay) {
    UiTree::layoutRoot(*root, screenOf(w), nullptr, w);
    return m;
  }
  Camera* mainCam = w ? Camera::main(*w) : nullptr;
  if (root) {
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
  return !m.viaCamera || !m.camera || planeZ > m.camera->object().worldPosition().z;
}

}  // namespace

UiSystem::UiSystem() : events_(*this) {}

UiSystem::~UiSystem() {
  removeSystems();
  for (auto it = registry().begin(); it != registry().end();)
    it = it->second == this ? registry().erase(it) : std::next(it);
}

void UiSystem::onDestroy() {
  removeSystems();
  registry().erase(world_);
}

void UiSystem::setScreenSize(Vec2 pixels) {
  if (!finite(pixels)) return;
  screen_ = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)};
  dirty_ = true;
}

float UiSystem::referenceScale() const { return Canvas::scaleFor(screen_, {1280, 720}, CanvasScale::Fit); }

const UiTree& UiSystem::tree() {
  if (world_ && (dirty_ || builtFrame_ != world_->time().frameCount)) {
    tree_.build(*world_, screen_);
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
  dirty_ = true;
}

Camera* UiSystem::mainCamera() { return world_ ? Camera::main(*world_) : nullptr; }

void UiSystem::addSystems(World& world) {
  systems_[0] = world.addSystem(FramePhase::Input, [this](World&) { layoutCanvases(); });
  systems_[1] = world.addSystem(FramePhase::PointerEvents, [this](World& w) {
    dirty_ = true;
    events_.process(w.input().pointerEvents());
  });
}

void UiSystem::removeSystems() {
  if (!world_) return;
  for (int& id : systems_) {
    if (id) world_->removeSystem(id);
    id = 0;
  }
}

UiSystem& installUi(World& world) {
  if (UiSystem* ui = ui::system(world)) return *ui;
  registerUiTypes();
  SceneObject& o = world.createObject("UiSystem", nullptr, &world.persistentScene());
  o.hiddenFromTree = true;
  UiSystem& ui = o.addComponent<UiSystem>();
  ui.world_ = &world;
  registry()[&world] = &ui;
  ui.addSystems(world);
  ui.layoutCanvases();  // canvases that exist already are laid out before the next frame
  return ui;
}

namespace ui {

UiSystem& install(World& world) { return installUi(world); }

UiSystem* system(const World& world) {
  auto it = registry().find(&world);
  return it == registry().end() ? nullptr : it->second;
}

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

Affine2D screenMatrix(const SceneObject& obj) { return mappingFor(obj, nullptr).worldToScreen * obj.worldMatrix(); }

Rect screenRect(const SceneObject& obj) {
  Affine2D m = screenMatrix(obj);
  Rect r = obj.localRect();
  Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vec2> screenToLocal(const SceneObject& obj, Vec2 screen, const Camera* cam) {
  if (!finite(screen)) return std::nullopt;
  Mapping m = mappingFor(obj, cam);
  Affine2D toScreen = m.worldToScreen * obj.worldMatrix();
  if (toScreen.det() == 0 || !inFront(m, obj.worldPosition().z)) return std::nullopt;
  Vec2 p = toScreen.inverse().apply(screen);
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
  float z = plane.worldPosition().z;
  if (m.worldToScreen.det() == 0 || !inFront(m, z)) return std::nullopt;
  Vec2 p = m.worldToScreen.inverse().apply(screen);
  if (!finite(p)) return std::nullopt;
  return Vec3{p, z};
}

}  // namespace ui
}  // namespace engine
