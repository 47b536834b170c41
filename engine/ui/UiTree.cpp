#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool isOverlay(const Canvas& c) { return c.renderMode == CanvasMode::Overlay; }

}  // namespace

struct UiTree::Context {
  int canvas = -1;
  Affine2D toScreen;
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

UiCanvasEntry UiTree::layoutRoot(Canvas& canvas, Vec2 screen, Camera* mainCamera, const World* world) {
  UiCanvasEntry e;
  e.canvas = &canvas;
  SceneObject& o = canvas.object();
  Transform& t = o.transform();
  float s = Canvas::scaleFor(screen, canvas.referenceResolution, canvas.scaleMode);
  if (canvas.renderMode == CanvasMode::World) {
    e.camera = canvas.worldCamera ? canvas.worldCamera.get() : mainCamera;
    CameraView v = Camera::viewOf(e.camera, world);
    e.worldToScreen = v.worldToScreenMatrix();
    e.scale = (e.worldToScreen * o.worldMatrix()).scale().x;
    return e;
  }
  // Overlay and camera canvases: a rect of screen / scale reference pixels, centred on its pivot.
  t.isRect = true;
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {screen.x / s, screen.y / s};
  t.eulerAngles = {};
  e.scale = s;
  if (canvas.renderMode == CanvasMode::Overlay) {
    t.scale = {s, s, 1};
    o.setWorldPosition({screen.x * 0.5f, screen.y * 0.5f, o.worldPosition().z});
    return e;
  }
  e.camera = canvas.worldCamera ? canvas.worldCamera.get() : mainCamera;
  CameraView v = Camera::viewOf(e.camera, world);
  float k = s / v.pixelsPerUnit;  // world units per reference pixel
  t.scale = {k, k, 1};
  o.setWorldPosition({v.position.x, v.position.y, v.position.z + canvas.planeDistance});
  e.worldToScreen = v.worldToScreenMatrix();
  return e;
}

void UiTree::findRoots(SceneObject& o, std::vector<Canvas*>& roots) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* c = o.getComponent<Canvas>()) {
    if (c->enabled()) roots.push_back(c);
    return;  // a disabled root canvas hides everything under it
  }
  for (auto* l : o.getComponents<Line>())
    if (l->enabled()) looseLines_.push_back(l);
  for (size_t i = 0; i < o.childCount(); ++i) findRoots(*o.child(i), roots);
}

void UiTree::layout(const World& world, Vec2 screen) {
  screen_ = screen;
  canvases_.clear();
  looseLines_.clear();
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (Scene* s : world.scenes())
    for (size_t i = 0; i < s->roots().size(); ++i) findRoots(*s->roots()[i], roots);
  // Only camera and world canvases and loose lines need the main camera (finding it walks the world).
  bool needCamera = !looseLines_.empty() ||
                    std::any_of(roots.begin(), roots.end(), [](const Canvas* c) { return !isOverlay(*c); });
  main_ = needCamera ? Camera::main(world) : nullptr;
  mainView_ = Camera::viewOf(main_, &world);
  auto before = [](const Canvas* a, const Canvas* b) {
    if (isOverlay(*a) != isOverlay(*b)) return !isOverlay(*a);
    return a->sortOrder < b->sortOrder;
  };
  // A stable insertion sort: a handful of canvases, and std::stable_sort takes a buffer each time.
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
  for (Canvas* c : roots) canvases_.push_back(layoutRoot(*c, screen, main_, &world));
}

void UiTree::build(const World& world, Vec2 screen) {
  layout(world, screen);
  graphics_.clear();
  hits_.clear();
  inverses_.clear();
  Affine2D mainMatrix = mainView_.worldToScreenMatrix();
  for (Graphic* l : looseLines_) {
    SceneObject& o = l->object();
    graphics_.push_back({l, &o, -1, mainMatrix * o.worldMatrix(), o.localRect(), CanvasGroup::inheritedAlpha(o)});
  }
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Context ctx;
    ctx.canvas = static_cast<int>(i);
    walk(canvases_[i].canvas->object(), ctx, true);
  }
}

void UiTree::walk(SceneObject& o, const Context& parent, bool isRoot) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  Context ctx = parent;
  ctx.toScreen = isRoot ? canvases_[static_cast<size_t>(ctx.canvas)].worldToScreen * o.worldMatrix()
                        : parent.toScreen * o.localMatrix();
  // Groups, masks and nested canvases first: they apply to this object's own graphics too.
  bool hasGraphic = false;
  for (auto& c : o.components()) {
    auto* u = UiComponent::from(c.get());
    if (!u || c->isDestroying()) continue;
    UiKind k = u->uiKind();
    hasGraphic = hasGraphic || k == UiKind::Image || k == UiKind::Text || k == UiKind::Line;
    if (u->uiKind() == UiKind::Canvas && !isRoot && !c->enabled()) return;  // a disabled nested canvas
    if (!c->enabled()) continue;
    if (u->uiKind() == UiKind::CanvasGroup) {
      auto* g = static_cast<CanvasGroup*>(u);
      ctx.alpha = (g->ignoreParentGroups ? 1 : ctx.alpha) * g->alpha;
      ctx.blocks = (g->ignoreParentGroups ? true : ctx.blocks) && g->blocksRaycasts;
    } else if (u->uiKind() == UiKind::RectMask) {
      Rect r = boundsOf(ctx.toScreen, o.localRect());
      ctx.clip = ctx.clipped ? intersect(ctx.clip, r) : r;
      ctx.clipped = true;
    }
  }
  for (size_t i = 0; hasGraphic && i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    auto* u = UiComponent::from(c);
    if (!u || c->isDestroying() || !c->enabled()) continue;
    UiKind k = u->uiKind();
    if (k == UiKind::Image || k == UiKind::Text || k == UiKind::Line) addGraphic(*static_cast<Graphic*>(u), o, ctx);
  }
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), ctx, false);
}

void UiTree::addGraphic(Graphic& g, SceneObject& o, const Context& ctx) {
  UiGraphicEntry e{&g, &o, ctx.canvas, ctx.toScreen, o.localRect(), ctx.alpha, ctx.clipped, ctx.clip};
  graphics_.push_back(e);
  if (g.uiKind() == UiKind::Line || !g.raycastTarget || !ctx.blocks) return;
  Rect b = boundsOf(e.toScreen, e.localRect);
  if (ctx.clipped) b = intersect(b, ctx.clip);
  if (!(b.w > 0) || !(b.h > 0)) return;
  bool exact = e.toScreen.b == 0 && e.toScreen.c == 0;
  hits_.push_back({b, static_cast<int>(graphics_.size() - 1), exact});
  inverses_.push_back(exact ? Affine2D{} : e.toScreen.inverse());
}

int UiTree::raycast(Vec2 p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
  for (size_t i = hits_.size(); i-- > 0;) {
    const UiHitEntry& h = hits_[i];
    if (!h.bounds.contains(p)) continue;
    if (!h.exact && !graphics_[static_cast<size_t>(h.graphic)].localRect.contains(inverses_[i].apply(p))) continue;
    return h.graphic;
  }
  return -1;
}

}  // namespace engine
