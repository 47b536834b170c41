#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Line.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Rect DrawItem::bounds() const {
  if (kind == DrawKind::Line)
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// The squash of a text by the turns about x and y of its object and every parent.
Vec2 squashOf(const SceneObject& o) {
  Vec2 k{1, 1};
  for (const SceneObject* p = &o; p; p = p->parent()) {
    const Vec3& e = p->transform().eulerAngles;
    if (e.x == 0 && e.y == 0) continue;
    k.x *= std::fabs(Affine2D::cosDeg(e.y));
    k.y *= std::fabs(Affine2D::cosDeg(e.x));
  }
  return k;
}

// The next item of the list, made like a new one but keeping the string storage of the item that
// stood there last frame (copying an empty string into a string keeps its buffer): a steady frame
// then allocates nothing.
DrawItem& nextItem(DrawList& out, size_t n) {
  if (n == out.items.size()) return out.items.emplace_back();
  static const DrawItem blank;
  DrawItem& item = out.items[n];
  item = blank;
  return item;
}

// Fills an image or text item's own fields from its graphic, drawn through `m` (local space to
// screen pixels); false for any other kind.
bool fillGraphic(const Graphic& g, const SceneObject& object, const Affine2D& m, DrawItem& item) {
  switch (g.uiKind()) {
    case UiKind::Image: {
      const auto& img = static_cast<const Image&>(g);
      item.kind = DrawKind::Image;
      item.sprite = img.activeSprite().path;
      item.fillMethod = img.fillMethod;
      item.fillAmount = std::isfinite(img.fillAmount) ? clamp01(img.fillAmount) : 1;
      item.fillOrigin = std::clamp(img.fillOrigin, 0, 3);
      item.fillClockwise = img.fillClockwise;
      item.preserveAspect = img.preserveAspect;
      return true;
    }
    case UiKind::Text: {
      const auto& txt = static_cast<const Text&>(g);
      item.kind = DrawKind::Text;
      item.text = txt.text;
      item.typingTowards = txt.typingTowards;
      item.font = txt.font;
      item.squash = squashOf(object);
      item.fontSizePx = item.squash.y > 0 ? txt.fontSize * m.scale().y / item.squash.y : 0;
      item.fontStyle = txt.fontStyle;
      item.alignment = txt.alignment;
      item.wrap = txt.wrap;
      item.lineSpacing = txt.lineSpacing;
      return true;
    }
    default: return false;
  }
}

void setCorners(const Affine2D& m, const Rect& r, DrawItem& item) {
  item.corners[0] = m.apply({r.x, r.y});
  item.corners[1] = m.apply({r.xMax(), r.y});
  item.corners[2] = m.apply({r.xMax(), r.yMax()});
  item.corners[3] = m.apply({r.x, r.yMax()});
  item.rotationDeg = m.rotationDeg();
}

// The items of `copy`'s tree (laid out) credited to the same objects of `original`'s tree.
void previewWalk(const SceneObject& copy, const SceneObject& original, std::vector<DrawItem>& out) {
  if (!copy.activeSelf()) return;
  const Affine2D m = copy.worldMatrix();
  for (const Graphic* g : copy.getComponents<Graphic>()) {
    if (!g->enabled() || !(g->color.a > 0)) continue;
    DrawItem item;
    item.source = &original;
    item.color = g->color * g->tint();
    setCorners(m, copy.localRect(), item);
    if (fillGraphic(*g, copy, m, item)) out.push_back(std::move(item));
  }
  for (size_t i = 0; i < copy.childCount() && i < original.childCount(); ++i)
    previewWalk(*copy.child(i), *original.child(i), out);
}

}  // namespace

namespace ui {

void buildDrawList(World& world, DrawList& out) {
  UiSystem& ui = install(world);
  size_t n = 0;
  out.screenSize = ui.screenSize();
  ui.invalidate();
  const UiTree& tree = ui.tree();
  Affine2D mainMatrix = tree.mainView().worldToScreenMatrix();
  for (const UiGraphicEntry& e : tree.graphics()) {
    const Graphic& g = *e.graphic;
    Color color = g.color * g.tint();
    color.a *= e.alpha;
    if (!(color.a > 0)) continue;
    DrawItem& item = nextItem(out, n);
    item.source = e.object;
    item.color = color;
    item.clipped = e.clipped;
    item.clip = e.clip;
    const Affine2D& m = e.toScreen;
    setCorners(m, e.localRect, item);
    if (fillGraphic(g, *e.object, m, item)) {
      ++n;
      continue;
    }
    switch (g.uiKind()) {
      case UiKind::Line: {
        const auto& ln = static_cast<const Line&>(g);
        item.kind = DrawKind::Line;
        const UiCanvasEntry* c = e.canvas >= 0 ? &tree.canvases()[static_cast<size_t>(e.canvas)] : nullptr;
        Affine2D toScreen = ln.useWorldSpace ? (c ? c->worldToScreen : mainMatrix) : m;
        item.from = toScreen.apply(ln.start.xy());
        item.to = toScreen.apply(ln.end.xy());
        item.widthPx = ln.width * (c ? c->scale : ui.referenceScale());
        break;
      }
      default: continue;
    }
    ++n;
  }
  out.items.resize(n);
  out.ahead = ui.aheadItems();  // copy-assigning reuses the storage of last frame's
}

std::vector<DrawItem> previewDrawList(const SceneObject& root, Vec2 screen) {
  std::vector<DrawItem> out;
  const Canvas* canvas = root.getComponent<Canvas>();
  if (!canvas || canvas->renderMode != CanvasMode::Overlay) return out;
  std::unique_ptr<SceneObject> copy = cloneTree(root);
  if (Canvas* c = copy->getComponent<Canvas>()) UiTree::layoutRoot(*c, screen, nullptr, nullptr);
  previewWalk(*copy, root, out);
  return out;
}

DrawList buildDrawList(World& world) {
  DrawList out;
  buildDrawList(world, out);
  return out;
}

void fitToAspect(const DrawItem& item, float spriteW, float spriteH, Vec2 quad[4]) {
  for (int i = 0; i < 4; ++i) quad[i] = item.corners[i];
  float w = item.width(), h = item.height();
  if (!(spriteW > 0) || !(spriteH > 0) || !(w > 0) || !(h > 0)) return;
  float aspect = spriteW / spriteH;
  float kx = 1, ky = 1;  // how much of each side the sprite keeps
  if (w / h > aspect)
    kx = h * aspect / w;
  else
    ky = w / aspect / h;
  Vec2 c = item.center();
  Vec2 ux = (item.corners[1] - item.corners[0]) * (0.5f * kx);
  Vec2 uy = (item.corners[3] - item.corners[0]) * (0.5f * ky);
  quad[0] = c - ux - uy;
  quad[1] = c + ux - uy;
  quad[2] = c + ux + uy;
  quad[3] = c - ux + uy;
}

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A point of the quad by its texture coordinates (bilinear, so rotated quads work too).
Vec2 at(const Vec2 q[4], Vec2 uv) {
  Vec2 bottom = lerp(q[0], q[1], uv.x), top = lerp(q[3], q[2], uv.x);
  return lerp(bottom, top, uv.y);
}

void addTriangle(std::vector<FillVertex>& out, const Vec2 q[4], Vec2 a, Vec2 b, Vec2 c) {
  for (Vec2 uv : {a, b, c}) out.push_back({at(q, uv), uv});
}

void addBox(std::vector<FillVertex>& out, const Vec2 q[4], float u0, float v0, float u1, float v1) {
  addTriangle(out, q, {u0, v0}, {u1, v0}, {u1, v1});
  addTriangle(out, q, {u0, v0}, {u1, v1}, {u0, v1});
}

// Where a ray from `p` (inside the unit square or on its border) at `angle` leaves the square.
Vec2 rayToBox(Vec2 p, float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -p.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -p.y / dy);
  if (t > 1e8f) t = 0;
  return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

// A sweep of `span` radians from `start` around `pivot`, as a fan cut at the square's corners.
void addSweep(std::vector<FillVertex>& out, const Vec2 q[4], Vec2 pivot, float start, float span) {
  if (!(std::abs(span) > 0)) return;
  float angles[2 + 4 * 5];  // the two ends and each corner's turns in range
  size_t count = 0;
  angles[count++] = start;
  const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float lo = std::min(start, start + span), hi = std::max(start, start + span);
  for (const Vec2& c : corners) {
    Vec2 d = c - pivot;
    if (d.length() < 1e-6f) continue;
    float a = std::atan2(d.y, d.x);
    for (int k = -2; k <= 2; ++k) {
      float ak = a + static_cast<float>(k) * 2 * kPi;
      if (ak > lo && ak < hi) angles[count++] = ak;
    }
  }
  angles[count++] = start + span;
  std::sort(angles, angles + count);
  for (size_t i = 0; i + 1 < count; ++i)
    addTriangle(out, q, pivot, rayToBox(pivot, angles[i]), rayToBox(pivot, angles[i + 1]));
}

}  // namespace

std::vector<FillVertex> fillTriangles(const DrawItem& item, const Vec2 quad[4]) {
  std::vector<FillVertex> out;
  fillTriangles(item, quad, out);
  return out;
}

void fillTriangles(const DrawItem& item, const Vec2 quad[4], std::vector<FillVertex>& out) {
  out.clear();
  float f = std::isfinite(item.fillAmount) ? clamp01(item.fillAmount) : 1;
  int origin = std::clamp(item.fillOrigin, 0, 3);
  float dir = item.fillClockwise ? -1.0f : 1.0f;  // clockwise turns towards smaller angles
  switch (item.fillMethod) {
    case FillMethod::None: addBox(out, quad, 0, 0, 1, 1); break;
    case FillMethod::Horizontal:
      if (f > 0) addBox(out, quad, origin == 1 ? 1 - f : 0, 0, origin == 1 ? 1 : f, 1);
      break;
    case FillMethod::Vertical:
      if (f > 0) addBox(out, quad, 0, origin == 1 ? 1 - f : 0, 1, origin == 1 ? 1 : f);
      break;
    case FillMethod::Radial90: {
      // Pivot corner and the angles of the two edges that meet there.
      static const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float lows[4] = {0, -90, 180, 90};
      float lo = lows[origin] * kPi / 180, hi = lo + kPi / 2;
      addSweep(out, quad, pivots[origin], item.fillClockwise ? hi : lo, dir * f * kPi / 2);
      break;
    }
    case FillMethod::Radial180: {
      static const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float lows[4] = {0, -90, 180, 90};
      float lo = lows[origin] * kPi / 180, hi = lo + kPi;
      addSweep(out, quad, pivots[origin], item.fillClockwise ? hi : lo, dir * f * kPi);
      break;
    }
    case FillMethod::Radial360: {
      static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      addSweep(out, quad, {0.5f, 0.5f}, starts[origin] * kPi / 180, dir * f * 2 * kPi);
      break;
    }
  }
}

}  // namespace ui
}  // namespace engine
