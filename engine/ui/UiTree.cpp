/*
 * Places root canvases for a screen and flattens the active UI under them into arrays in draw
 * order, from which ray-casts are answered. update() runs layout() first, then either walks
 * everything anew, when the world's structure, the screen or the canvas order changed, or settles
 * again only the subtrees whose recorded inputs differ. This rests on the node order: a parent
 * precedes its children, and a subtree is the unbroken run up to the node's end. graphics_ and
 * hitUses_ match index for index, as do hits_ and inverses_. Entries hold plain pointers into the
 * scene, so update the tree after structural changes before reading it.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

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
  // Rects that do not meet get size 0, never a negative one: 0 to 10 against 20 to 30 gives x 20
  // and width 0, which settle() then drops from the hits.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool isOverlay(const Canvas& c) { return c.renderMode == CanvasMode::Overlay; }

// Bit for bit, so a NaN read twice counts as unchanged and -0 as a change: either way the
// result equals a whole build.
template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every field of a Transform: a new field must be compared here too.
static_assert(sizeof(Transform) == 84, "compare the new Transform field in same()");
bool same(const Transform& a, const Transform& b) {
  return sameBits(a.position, b.position) && sameBits(a.eulerAngles, b.eulerAngles) && sameBits(a.scale, b.scale) &&
         a.isRect == b.isRect && sameBits(a.anchorMin, b.anchorMin) && sameBits(a.anchorMax, b.anchorMax) &&
         sameBits(a.pivot, b.pivot) && sameBits(a.anchoredPosition, b.anchoredPosition) &&
         sameBits(a.sizeDelta, b.sizeDelta) && a.mirrorX == b.mirrorX;
}

// Set SCRUBIN_UI_TREE_CHECK=1 to compare every update with a whole build (slow; for tests).
bool checkEveryUpdate() {
  // Read once per process, so later changes to the variable have no effect. Unset, empty or
  // starting with 0 means off.
  static const bool on = [] {
    const char* v = std::getenv("SCRUBIN_UI_TREE_CHECK");
    return v && *v && *v != '0';
  }();
  return on;
}

}  // namespace

// Writes the transform of overlay and camera canvases but only reads that of world canvases. It
// touches no tree state, so it can be called for a single canvas at any time; repeating it with
// the same inputs gives the same layout.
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
    // A world canvas keeps its own size and place, so its scale is measured from the finished
    // matrix instead of the reference resolution.
    e.scale = (e.worldToScreen * o.worldMatrix()).scale().x;
    return e;
  }
  // Overlay and camera canvases: a rect of screen / scale reference pixels, centred on its pivot.
  t.isRect = true;
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0.5f, 0.5f};
  // At scale 2 a 2560×1440 screen gives a rect of 1280×720, which the scale set below stretches
  // back over the whole screen.
  t.sizeDelta = {screen.x / s, screen.y / s};
  t.eulerAngles = {};
  e.scale = s;
  if (canvas.renderMode == CanvasMode::Overlay) {
    t.scale = {s, s, 1};
    // The world units of an overlay canvas are screen pixels, so half the screen size is its
    // centre. Its z is left as it was.
    o.setWorldPosition({screen.x * 0.5f, screen.y * 0.5f, o.worldPosition().z});
    return e;
  }
  e.camera = canvas.worldCamera ? canvas.worldCamera.get() : mainCamera;
  CameraView v = Camera::viewOf(e.camera, world);
  // With s 2 and 100 pixels per unit, k is 0.02: 1280 reference pixels span 25.6 units, or 2560
  // screen pixels.
  float k = s / v.pixelsPerUnit;  // world units per reference pixel
  t.scale = {k, k, 1};
  // Taken from the camera's position at each layout, so the canvas follows a moving camera.
  o.setWorldPosition({v.position.x, v.position.y, v.position.z + canvas.planeDistance});
  e.worldToScreen = v.worldToScreenMatrix();
  return e;
}

// Stops at the first canvas on each branch, so nested canvases are not listed as roots. The result
// is kept until structureVersion() moves, so switching an object, canvas or line on or off has to
// move it.
void UiTree::findRoots(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* c = o.getComponent<Canvas>()) {
    if (c->enabled()) found_.push_back(c);
    return;  // a disabled root canvas hides everything under it
  }
  for (auto* l : o.getComponents<Line>())
    if (l->enabled()) looseLines_.push_back(l);
  for (size_t i = 0; i < o.childCount(); ++i) findRoots(*o.child(i));
}

void UiTree::layout(const World& world, Vec2 screen) {
  screen_ = screen;
  // Which canvases are roots, and the loose lines, follow from the world's shape alone.
  if (!rootsKnown_ || rootsVersion_ != world.structureVersion()) {
    found_.clear();
    looseLines_.clear();
    for (Scene* s : world.scenes())
      for (size_t i = 0; i < s->roots().size(); ++i) findRoots(*s->roots()[i]);
    rootsKnown_ = true;
    rootsVersion_ = world.structureVersion();
  }
  // Only camera and world canvases and loose lines need the main camera.
  bool needCamera = !looseLines_.empty() ||
                    std::any_of(found_.begin(), found_.end(), [](const Canvas* c) { return !isOverlay(*c); });
  main_ = needCamera ? findMainCamera(world) : nullptr;
  mainView_ = Camera::viewOf(main_, &world);
  // Overlay canvases sort last and so lie on top, whatever their sortOrder: overlay 0 comes after
  // camera 5. Equal canvases keep the order in which they were found.
  auto before = [](const Canvas* a, const Canvas* b) {
    if (isOverlay(*a) != isOverlay(*b)) return !isOverlay(*a);
    return a->sortOrder < b->sortOrder;
  };
  // A stable insertion sort: a handful of canvases, and std::stable_sort takes a buffer each time.
  std::vector<Canvas*>& roots = roots_;
  // Copied and sorted at each layout, since sortOrder and renderMode are plain fields that can
  // change while found_ still stands.
  roots.assign(found_.begin(), found_.end());
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
  canvases_.clear();
  for (Canvas* c : roots) canvases_.push_back(layoutRoot(*c, screen, main_, &world));
}

Camera* UiTree::findMainCamera(const World& world) {
  // mainKnown_ is separate from the pointer so that a null answer is kept too, and a world without
  // a main camera is not searched at each call.
  if (!mainKnown_ || mainVersion_ != world.structureVersion()) {
    foundMain_ = Camera::main(world);
    mainKnown_ = true;
    mainVersion_ = world.structureVersion();
  }
  return foundMain_;
}

void UiTree::build(const World& world, Vec2 screen) {
  layout(world, screen);
  walkAll(world);
}

// Needs layout() to have run, as it reads looseLines_, canvases_ and mainView_. Loose lines go in
// first: settleLooseLines() counts on them filling the front of graphics_.
void UiTree::walkAll(const World& world) {
  ++counts_.builds;
  graphics_.clear();
  hitUses_.clear();
  nodes_.clear();
  groups_.clear();
  for (Graphic* l : looseLines_) {
    graphics_.push_back({l, &l->object(), -1});
    // An empty entry that is never listed: loose lines take no hits, but the indexes must stay in
    // step with graphics_.
    hitUses_.emplace_back();
  }
  settleLooseLines();
  builtOrder_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    builtOrder_.push_back(canvases_[i].canvas);
    walk(canvases_[i].canvas->object(), -1, static_cast<int>(i));
  }
  listHits();
  built_ = true;
  builtVersion_ = world.structureVersion();
  builtScreen_ = screen_;
}

void UiTree::walk(SceneObject& o, int parent, int canvas) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  // Kept as an index, because the recursion below grows nodes_ and may move its elements.
  const size_t index = nodes_.size();
  Node n;
  n.object = &o;
  n.parent = parent;
  n.ctx.canvas = canvas;
  n.groupsBegin = groups_.size();
  n.graphicsBegin = graphics_.size();
  for (auto& c : o.components()) {
    auto* u = UiComponent::from(c.get());
    if (!u || c->isDestroying()) continue;
    UiKind k = u->uiKind();
    if (k == UiKind::Canvas && parent >= 0 && !c->enabled()) {  // a disabled nested canvas
      // Takes back what earlier components of this object added. The node itself is not pushed
      // yet, so nothing of the object or its children remains. The root's own canvas needs no such
      // test, as findRoots() lists only enabled ones.
      groups_.resize(n.groupsBegin);
      graphics_.resize(n.graphicsBegin);
      hitUses_.resize(n.graphicsBegin);
      return;
    }
    if (!c->enabled()) continue;
    if (k == UiKind::CanvasGroup) {
      groups_.push_back({static_cast<CanvasGroup*>(u)});
    } else if (k == UiKind::RectMask) {
      n.masks = true;
    } else if (k == UiKind::Image || k == UiKind::Text || k == UiKind::Line) {
      graphics_.push_back({static_cast<Graphic*>(u), &o, canvas});
      hitUses_.emplace_back();
    }
  }
  n.groupsEnd = groups_.size();
  n.graphicsEnd = graphics_.size();
  nodes_.push_back(n);
  // Must come before the children are walked, because they start from this node's finished
  // context.
  settle(index);
  for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), static_cast<int>(index), canvas);
  // Known only after the recursion: a node at 3 with two leaf children at 4 and 5 ends at 6.
  nodes_[index].end = nodes_.size();
}

// Groups and masks apply to the object's own graphics too.
void UiTree::settle(size_t index) {
  Node& n = nodes_[index];
  SceneObject& o = *n.object;
  const int canvas = n.ctx.canvas;
  Context ctx;
  if (n.parent < 0) {
    ctx.canvas = canvas;
    // A root starts from its world matrix, since other objects may hold it; nodes below only add
    // their local matrix to the parent's.
    ctx.toScreen = canvases_[static_cast<size_t>(canvas)].worldToScreen * o.worldMatrix();
  } else {
    ctx = nodes_[static_cast<size_t>(n.parent)].ctx;
    ctx.toScreen = ctx.toScreen * o.localMatrix();
  }
  n.used = o.transform();
  n.rect = o.localRect();
  for (size_t i = n.groupsBegin; i < n.groupsEnd; ++i) {
    GroupUse& use = groups_[i];
    use.alpha = use.group->alpha;
    use.ignoreParentGroups = use.group->ignoreParentGroups;
    use.blocksRaycasts = use.group->blocksRaycasts;
    // Alphas multiply: 0.5 from above and 0.8 here give 0.4, or 0.8 when the group ignores its
    // parents.
    ctx.alpha = (use.ignoreParentGroups ? 1 : ctx.alpha) * use.alpha;
    ctx.blocks = (use.ignoreParentGroups ? true : ctx.blocks) && use.blocksRaycasts;
  }
  if (n.masks) {
    // The clip is an axis-aligned screen rect, so a rotated mask clips to its bounds. Nested masks
    // can only narrow it.
    Rect r = boundsOf(ctx.toScreen, n.rect);
    ctx.clip = ctx.clipped ? intersect(ctx.clip, r) : r;
    ctx.clipped = true;
  }
  n.ctx = ctx;
  for (size_t i = n.graphicsBegin; i < n.graphicsEnd; ++i) {
    UiGraphicEntry& e = graphics_[i];
    e.toScreen = ctx.toScreen;
    e.localRect = n.rect;
    e.alpha = ctx.alpha;
    e.clipped = ctx.clipped;
    e.clip = ctx.clip;
    HitUse& h = hitUses_[i];
    h = HitUse{};
    // Recorded before the early exits, because changed() compares it for graphics that are not
    // listed as well.
    h.target = e.graphic->raycastTarget;
    if (e.graphic->uiKind() == UiKind::Line || !h.target || !ctx.blocks) continue;
    Rect b = boundsOf(e.toScreen, e.localRect);
    if (ctx.clipped) b = intersect(b, ctx.clip);
    // Written as a negated test so that a NaN size is dropped along with an empty one.
    if (!(b.w > 0) || !(b.h > 0)) continue;
    h.listed = true;
    h.bounds = b;
    // Without rotation or shear the screen bounds are the rect itself, so raycast() needs no
    // second test and no inverse.
    h.exact = e.toScreen.b == 0 && e.toScreen.c == 0;
    if (!h.exact) h.inverse = e.toScreen.inverse();
  }
}

// Runs at each update without a change test, because loose lines have no nodes that record what
// they were settled from.
void UiTree::settleLooseLines() {
  Affine2D mainMatrix = mainView_.worldToScreenMatrix();
  for (size_t i = 0; i < looseLines_.size(); ++i) {
    UiGraphicEntry& e = graphics_[i];
    SceneObject& o = *e.object;
    e.toScreen = mainMatrix * o.worldMatrix();
    e.localRect = o.localRect();
    e.alpha = CanvasGroup::inheritedAlpha(o);
  }
}

void UiTree::listHits() {
  // Filled in graphic order, so later hits lie above earlier ones, as raycast() expects.
  hits_.clear();
  inverses_.clear();
  for (size_t i = 0; i < hitUses_.size(); ++i) {
    const HitUse& h = hitUses_[i];
    if (!h.listed) continue;
    hits_.push_back({h.bounds, static_cast<int>(i), h.exact});
    inverses_.push_back(h.inverse);
  }
}

// Looks only at the node's own inputs. Changes further up need no test here, since update()
// settles the whole subtree of a changed node.
bool UiTree::changed(const Node& n) const {
  const SceneObject& o = *n.object;
  if (!same(o.transform(), n.used)) return true;
  for (size_t i = n.groupsBegin; i < n.groupsEnd; ++i) {
    const GroupUse& use = groups_[i];
    if (!sameBits(use.group->alpha, use.alpha) || use.group->ignoreParentGroups != use.ignoreParentGroups ||
        use.group->blocksRaycasts != use.blocksRaycasts)
      return true;
  }
  for (size_t i = n.graphicsBegin; i < n.graphicsEnd; ++i)
    if (graphics_[i].graphic->raycastTarget != hitUses_[i].target) return true;
  if (n.parent >= 0) return false;
  // A root canvas's matrix follows the camera and whatever holds the canvas.
  const Affine2D toScreen = canvases_[static_cast<size_t>(n.ctx.canvas)].worldToScreen * o.worldMatrix();
  return !sameBits(toScreen, n.ctx.toScreen) || !sameBits(o.localRect(), n.rect);
}

void UiTree::update(const World& world, Vec2 screen) {
  layout(world, screen);
  // Canvases can swap places without a new structure version, and nodes refer to them by position
  // in canvases_, so a new order needs a full walk.
  const bool sameOrder = builtOrder_.size() == canvases_.size() &&
                         std::equal(builtOrder_.begin(), builtOrder_.end(), canvases_.begin(),
                                    [](const Canvas* c, const UiCanvasEntry& e) { return c == e.canvas; });
  if (!built_ || builtVersion_ != world.structureVersion() || !sameBits(builtScreen_, screen) || !sameOrder) {
    walkAll(world);
  } else {
    ++counts_.updates;
    settleLooseLines();
    bool any = false;
    for (size_t i = 0; i < nodes_.size();) {
      if (!changed(nodes_[i])) {
        ++i;
        continue;
      }
      // Its subtree follows the node in draw order, and each node's parent comes before it.
      for (size_t j = i; j < nodes_[i].end; ++j) settle(j);
      ++counts_.subtrees;
      any = true;
      // The subtree was settled just now, so its nodes need no comparison; an unchanged node moves
      // on by one to its first child instead.
      i = nodes_[i].end;
    }
    if (any) listHits();
  }
  if (checkEveryUpdate()) {
    UiTree whole;
    // Goes through build(), not update(), so the check does not call itself.
    whole.build(world, screen);
    if (!sameAs(whole)) {
      std::fprintf(stderr, "UiTree: an update differs from a whole build\n");
      std::abort();
    }
  }
}

// Compares the graphics, hit areas and main camera; nodes and recorded group values are left out.
bool UiTree::sameAs(const UiTree& o) const {
  auto sameGraphic = [](const UiGraphicEntry& a, const UiGraphicEntry& b) {
    return a.graphic == b.graphic && a.object == b.object && a.canvas == b.canvas && sameBits(a.toScreen, b.toScreen) &&
           sameBits(a.localRect, b.localRect) && sameBits(a.alpha, b.alpha) && a.clipped == b.clipped &&
           sameBits(a.clip, b.clip);
  };
  auto sameHit = [](const UiHitEntry& a, const UiHitEntry& b) {
    return sameBits(a.bounds, b.bounds) && a.graphic == b.graphic && a.exact == b.exact;
  };
  return std::equal(graphics_.begin(), graphics_.end(), o.graphics_.begin(), o.graphics_.end(), sameGraphic) &&
         std::equal(hits_.begin(), hits_.end(), o.hits_.begin(), o.hits_.end(), sameHit) && main_ == o.main_;
}

// Returns an index into graphics_, or -1 for a miss. Going from the back, the first match is the
// topmost graphic.
int UiTree::raycast(Vec2 p) const {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
  for (size_t i = hits_.size(); i-- > 0;) {
    const UiHitEntry& h = hits_[i];
    if (!h.bounds.contains(p)) continue;
    // The bounds of a rotated rect include corners outside it: a 100×100 square turned by 45° has
    // bounds about 141 wide. A point in such a corner passes through to whatever lies below.
    if (!h.exact && !graphics_[static_cast<size_t>(h.graphic)].localRect.contains(inverses_[i].apply(p))) continue;
    return h.graphic;
  }
  return -1;
}

}  // namespace engine
